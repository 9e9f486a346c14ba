#pragma once

#include "import/ImportDefinition.h"
#include "ledger/Line.h"

#include <map>

namespace pekova {

class Clock;
class DataFile;

/// No date before it is imported, and it is the reset date of a ledger that has no reset line.
inline const QDate earliestImportDate(1980, 1, 1);

QDate getResetLineDate(const DataFile& file);

/// The lines that one definition brought into the ledger after the reset date, with the rows behind its summaries.
/// Earlier ones are history and are never touched. Every change is all or nothing.
class ImportedLines {
public:
    ImportedLines(DataFile& file, const Clock& clock, ImportDefinition definition);
    /// For a caller that has read the reset date, and has since changed nothing that could move it.
    ImportedLines(DataFile& file, const Clock& clock, ImportDefinition definition, QDate resetDate);

    /// The single lines, and then the rows behind the summaries.
    std::vector<Line> read() const;

    /// Deletes them, and gives their amounts back to the budgets that imports reduce.
    void remove();
    /// Writes those of the lines that lie after the reset date, grouped as the definition says, and reduces budgets.
    void add(std::vector<Line> lines);
    /// Makes ordinary lines of them and of the rows behind the summaries. Budgets stay as they are.
    void convertToOrdinary();
    /// Leaves them, and the definition's lines from before the reset date, as they are, but no longer the definition's.
    void detach();

    /// Groups them as the definition says now, and gives its summaries the definition's kinds and types.
    void reapply();
    /// Puts each row behind a summary into the summary that it belongs to now. Each summary is written again, under a
    /// new id, and keeps what the user gave it; it gives the summaries that took the places of others.
    std::map<LineRef, LineRef> regroupDetails();

private:
    enum class Summaries { KeepKinds, TakeKinds };

    std::vector<Line> readFrom(LineTable table, const QString& condition) const;
    void change(LineTable table, const QString& statement, const QString& condition);
    bool isGrouped(const Line& line) const;
    Line summaryFor(const Line& row) const;
    std::map<LineRef, LineRef> regroup(std::vector<Line> rows, Summaries summaries);
    /// A summary of `existing` that has the same group stays, with its id; the others are deleted.
    /// KeepKinds writes each summary of `existing` that has a group again, under a new id, and gives the new ones.
    std::map<LineRef, LineRef> write(std::vector<Line> rows, const std::vector<Line>& existing, Summaries summaries);

    DataFile& file_;
    const Clock& clock_;
    const ImportDefinition definition_;
    const QDate resetDate_;
};

/// After rows behind imported summaries were edited, for every definition in use. It gives the summaries that took the
/// places of others.
std::map<LineRef, LineRef> regroupImportedSummaries(DataFile& file, const Clock& clock);

} // namespace pekova
