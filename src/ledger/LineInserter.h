#pragma once

#include "core/Statement.h"
#include "ledger/Line.h"

#include <span>

namespace pekova {

/// Adds any number of lines to a table through statements prepared once. Each keeps its own date of change.
class LineInserter {
public:
    /// Into a file attached as `schema`, when that is given.
    LineInserter(DataFile& file, LineTable table, const QString& schema = {});

    /// Gives the id of the new line.
    qint64 insert(const Line& line);
    /// In their order, as `insert` would add them one by one.
    void insertAll(std::span<const Line> lines);

private:
    void bindFields(Statement& statement, const Line& line);

    DataFile& file_;
    LineTable table_;
    QString schema_;
    Statement insert_;
    std::optional<Statement> insertMany_;
};

} // namespace pekova
