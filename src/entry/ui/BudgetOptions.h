#pragma once

#include "ledger/Budget.h"

#include <QWidget>

class QCheckBox;

namespace pekova {

class Prompts;

/// The box that makes a budget line, and under it the two ways to reduce it automatically.
class BudgetOptions : public QWidget {
    Q_OBJECT

public:
    explicit BudgetOptions(const Line& line);

    bool isBudget() const;
    AutoReduction reduction() const;
    void clearReduction();
    /// False, and the user is told, when both ways are ticked.
    bool check(Prompts& prompts);

signals:
    void budgetToggled(bool isBudget);

private:
    QCheckBox* budget_;
    QCheckBox* imports_;
    QCheckBox* manual_;
};

} // namespace pekova
