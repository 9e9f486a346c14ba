#pragma once

#include "ledger/Line.h"

#include <QVariantList>

#include <vector>

namespace pekova {

class Attachment;
class Clock;
class DataFile;

QString tableName(LineTable table);
/// The table's name in a file attached as `schema`, or in the file itself when that is empty.
QString tableIn(const QString& schema, LineTable table);

inline const QString everyLine = u"1"_s;
/// Room that a reading of every line leaves for the lines that the user adds before the next reading.
inline constexpr size_t spareLines = 1000;

/// The lines of a table that meet an SQL condition, whose question marks take the values, in no particular order.
std::vector<Line> readLines(const DataFile& file, LineTable table, const QString& condition = everyLine,
                            const QVariantList& values = {});

/// The canonical order: by date, expenses before incomes, then by kind number, details, amounts and id.
bool comesBefore(const Line& a, const Line& b);
void sortCanonically(std::vector<Line>& lines);
/// Lines that are in that order within each run, all in that order. They take the places of the lines in `room`, whose
/// memory may have been made ready while the runs were read.
std::vector<Line> mergeCanonically(std::vector<std::vector<Line>> runs, std::vector<Line> room = {});

/// Writes single lines. It keeps neither budgets nor the reset line; errors throw Failure.
class LineStore {
public:
    LineStore(DataFile& file, const Clock& clock) : file_(file), clock_(clock) {}
    /// Writes to the attached file, in the transaction of the file that it is attached to.
    LineStore(const Attachment& other, const Clock& clock);

    std::optional<Line> find(LineRef line) const;
    /// Into the table that the line's ref names, changed today.
    LineRef insert(const Line& line);
    /// Writes the fields that differ, and today as the date of change. Throws when the line is gone.
    void update(const Line& before, const Line& after);
    void remove(LineRef line);

private:
    DataFile& file_;
    const Clock& clock_;
    /// Empty for the file itself.
    QString schema_;
};

} // namespace pekova
