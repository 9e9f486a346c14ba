#pragma once

#include "charts/ui/ChartView.h"

#include <QPointer>

class QPushButton;
class QToolButton;

namespace pekova {

class LedgerPane;
class LedgerSession;

/// The monthly bar chart under the ledger, offered while a filter is on. While it is closed, only its bar is seen and
/// nothing is computed; while it is open, the bar gives way to the pane, which carries its own control to close it.
/// The sums of the filtered or the marked lines stand on the bar, or on the open pane's top edge, under their columns.
class GraphPane : public QWidget {
public:
    explicit GraphPane(LedgerPane& pane);
    ~GraphPane() override;

private:
    void toggle();
    void followFilters();
    void updateChart(ChartView::Appearance appearance);
    void lendRoomForSums();

    QPointer<LedgerPane> pane_;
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
