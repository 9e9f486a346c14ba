#pragma once

#include "import/ImportDefinition.h"
#include "ledger/Line.h"

namespace pekova {

class Clock;
class DataFile;

/// The budget lines after the reset date that imports reduce. They change in memory until save(). They are read at
/// the first line that could change one, since most imports reduce none.
class ImportedBudgets {
public:
    ImportedBudgets(DataFile& file, const Clock& clock, QDate resetDate);

    /// Gives the line's amount back, when it was subtracted from one of these.
    void restore(const Line& line);
    /// Subtracts a new line from the budget that the definition finds for it, or else from the one that it is still
    /// linked to.
    void reduce(Line& line, const ImportDefinition& definition);
    void save();

private:
    std::vector<Line>& budgets();
    Line* find(qint64 budgetId);
    Line* firstFor(const Line& line, const ImportDefinition& definition);

    DataFile& file_;
    const Clock& clock_;
    const QDate resetDate_;
    bool isRead_ = false;
    /// Both in date order.
    std::vector<Line> stored_;
    std::vector<Line> budgets_;
};

} // namespace pekova
