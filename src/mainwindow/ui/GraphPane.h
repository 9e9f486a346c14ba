#pragma once

#include "charts/ui/ChartView.h"

class QPushButton;

namespace pekova {

class LedgerSession;

/// The monthly bar chart under the ledger, offered while a filter is on. While it is closed, only its bar is seen and
/// nothing is computed.
class GraphPane : public QWidget {
public:
    explicit GraphPane(const LedgerSession& session);

private:
    void toggle();
    void followFilters();
    void showButton();
    void updateChart(ChartView::Appearance appearance);

    const LedgerSession& session_;
    QPushButton* button_;
    QWidget* frame_;
    ChartView* chart_;
    QVariantAnimation slide_;
    bool isOpen_ = false;
    bool wasLinePending_ = false;
};

} // namespace pekova
