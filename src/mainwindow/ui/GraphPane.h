#pragma once

#include "charts/ui/ChartView.h"

class QPushButton;
class QToolButton;

namespace pekova {

class LedgerSession;

/// The monthly bar chart under the ledger, offered while a filter is on. While it is closed, only its bar is seen and
/// nothing is computed; while it is open, the bar gives way to the pane, which carries its own control to close it.
class GraphPane : public QWidget {
public:
    explicit GraphPane(const LedgerSession& session);

private:
    void toggle();
    void followFilters();
    void updateChart(ChartView::Appearance appearance);

    const LedgerSession& session_;
    QWidget* bar_;
    QPushButton* showButton_;
    QWidget* frame_;
    QToolButton* hideButton_;
    ChartView* chart_;
    QVariantAnimation slide_;
    bool isOpen_ = false;
    bool wasLinePending_ = false;
};

} // namespace pekova
