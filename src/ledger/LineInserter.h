#pragma once

#include "core/Statement.h"
#include "ledger/Line.h"

namespace pekova {

/// Adds any number of lines to a table through one statement. Each keeps its own date of change.
class LineInserter {
public:
    /// Into a file attached as `schema`, when that is given.
    LineInserter(DataFile& file, LineTable table, const QString& schema = {});

    /// Gives the id of the new line.
    qint64 insert(const Line& line);

private:
    DataFile& file_;
    Statement insert_;
};

} // namespace pekova
