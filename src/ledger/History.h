#pragma once

#include "core/Services.h"
#include "ledger/Line.h"

namespace pekova {

class DataFile;

/// The table of old lines. One line of the ledger stands for all of it, so that later balances stay what they were.
class History {
public:
    History(Services services, DataFile& file) : services_(services), file_(file) {}

    bool isEmpty() const;
    /// Both are all or nothing, and tell the user when the date finds no line.
    void moveLinesBefore(QDate date);
    void restoreLinesFrom(QDate date);

private:
    std::optional<Line> findBalancingLine() const;
    void transfer(LineTable from, LineTable to, const QString& condition, QDate date);
    /// In agorot, of the lines of the table that meet the condition.
    qint64 netOf(LineTable table, const QString& condition, QDate date) const;
    void addBalancingLine(QDate date, qint64 total);
    void warn(const QString& text, const QString& title) const;

    Services services_;
    DataFile& file_;
};

} // namespace pekova
