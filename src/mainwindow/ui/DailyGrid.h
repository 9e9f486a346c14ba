#pragma once

#include "ledger/ui/GridView.h"

namespace pekova {

class DailySummary;

enum class DailyColumn { Selector, Date, Income, Expense, Surplus, Balance, CreditGap, Count };

/// The table of a daily summary, a row to a day. The summary must outlive it.
class DailyGrid : public GridView {
    Q_OBJECT

public:
    explicit DailyGrid(const DailySummary& summary);

    /// Runs a change of the summary, and stays at the same place.
    void changeSummary(const std::function<void()>& change);
    int currentDay() const { return currentIndex().row(); }
    void setCurrentDay(int day);
    /// The ledger's widths of a date, an amount and a balance, which its columns take unless a header needs more.
    void fitColumns(int dateWidth, int amountWidth, int balanceWidth);

signals:
    /// By the user's keys or clicks only.
    void dayEntered(int day);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Model;

    Model* model_;
};

} // namespace pekova
