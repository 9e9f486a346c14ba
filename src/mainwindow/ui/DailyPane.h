#pragma once

#include "mainwindow/DailySummary.h"

#include <QWidget>

namespace pekova {

class DailyChartPane;
class DailyGrid;
class MainWindow;

/// The daily summary under the ledger: its table and its chart, kept current and on the same day as the ledger.
class DailyPane : public QWidget {
public:
    DailyPane(MainWindow& window, int span);

    DailyChartPane& chart() const { return *chart_; }
    bool gridHasFocus() const;
    /// Puts the reset date at the top of the table.
    void showResetDay();

private:
    void recalculate();
    void fitTable();
    void showResetBar();
    void showDay(int day);
    void centreCurrentDay();
    void followLedger();
    void leadLedgerTo(int day);
    void openDay(int day, int column);
    void printChart();

    MainWindow& window_;
    LedgerSession& session_;
    DailySummary summary_;
    DailyGrid* grid_;
    DailyChartPane* chart_;
    bool isLeadingLedger_ = false;
};

} // namespace pekova
