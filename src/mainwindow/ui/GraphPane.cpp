#include "mainwindow/ui/GraphPane.h"

#include "ledger/LedgerSession.h"
#include "ledger/ui/LedgerPane.h"
#include "ledger/ui/TotalsStrip.h"
#include "mainwindow/MonthlyChart.h"
#include "widgets/Icons.h"

#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace pekova {
namespace {

constexpr int openHeight = 300;
constexpr int slideMilliseconds = 140;
constexpr int chartMargin = 3;

} // namespace

GraphPane::GraphPane(LedgerPane& pane)
    : pane_(&pane), session_(pane.session()), bar_(new QWidget), showButton_(new QPushButton(u"הכנסות לעומת הוצאות"_s)),
      frame_(new QWidget), hideButton_(new QToolButton(frame_)), chart_(new ChartView)
{
    bar_->setObjectName(u"frameMinimizedGraphpane"_s);
    showButton_->setObjectName(u"picShowGraphpane"_s);
    showButton_->setIcon(glyphIcon(u"keyboard_arrow_up"_s));
    theme::setLook(showButton_, "paneHandle");
    showButton_->setFocusPolicy(Qt::NoFocus);
    // The bar is as high as the sums that stand on it.
    bar_->setFixedHeight(TotalsStrip::heightPixels);
    showButton_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* strip = new QVBoxLayout(bar_);
    strip->setContentsMargins({});
    strip->addWidget(showButton_);
    frame_->setObjectName(u"frameGraphpane"_s);
    chart_->setObjectName(u"picBarChart"_s);
    // The chart stands 45 twips in from the frame's left and foot edges, and twice that from its right edge; above it,
    // the pane's top edge holds its control and the sums.
    auto* inside = new QVBoxLayout(frame_);
    inside->setContentsMargins(chartMargin, TotalsStrip::heightPixels, 2 * chartMargin, chartMargin);
    inside->addWidget(chart_);
    // The pane's own control to lower it stands in its top corner, over the chart's margin.
    hideButton_->setObjectName(u"picHideGraphpane"_s);
    hideButton_->setIcon(glyphIcon(u"keyboard_arrow_down"_s));
    hideButton_->setAutoRaise(true);
    hideButton_->setFocusPolicy(Qt::NoFocus);
    hideButton_->setGeometry(1, 1, 22, 22);
    hideButton_->setIconSize({16, 16});
    hideButton_->raise();
    // Laid over the lower part of a split, it hides what lies beneath it.
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(bar_);
    column->addWidget(frame_);
    frame_->setFixedHeight(0);
    frame_->hide();
    // The bar is there only while a filter is on; the grid takes its room while none is.
    hide();

    slide_.setDuration(slideMilliseconds);
    connect(&slide_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& height) { frame_->setFixedHeight(height.toInt()); });
    // The pane laid out in its place shows the chart drawn anew, with its bars at full length; a pane lowered out of
    // sight leaves its bar in its place.
    connect(&slide_, &QVariantAnimation::finished, this, [this] {
        frame_->setVisible(isOpen_);
        bar_->setVisible(!isOpen_);
        lendRoomForSums();
        updateChart(ChartView::Appearance::AtOnce);
    });
    connect(showButton_, &QPushButton::clicked, this, &GraphPane::toggle);
    connect(hideButton_, &QToolButton::clicked, this, &GraphPane::toggle);
    // Filters and readings grow the bars anew; a new line started or cancelled only draws them again.
    connect(&session_, &LedgerSession::aboutToRearrange, this,
            [this] { wasLinePending_ = session_.pendingRow().has_value(); });
    connect(&session_, &LedgerSession::rearranged, this, [this] {
        followFilters();
        const bool isPendingLineChange = session_.pendingRow().has_value() != wasLinePending_;
        updateChart(isPendingLineChange ? ChartView::Appearance::AtOnce : ChartView::Appearance::Growing);
    });
    connect(&session_, &LedgerSession::cellsChanged, this, [this] { updateChart(ChartView::Appearance::AtOnce); });
}

GraphPane::~GraphPane()
{
    if (pane_)
        pane_->showSumsOn(nullptr);
}

void GraphPane::toggle()
{
    isOpen_ = !isOpen_;
    // Rising, the pane takes the bar's place at once; lowered, it gives it back only once out of sight.
    if (isOpen_)
        bar_->hide();
    updateChart(ChartView::Appearance::Growing);
    slide_.stop();
    const int height = isOpen_ ? openHeight : 0;
    slide_.setKeyValues({{0, frame_->height()}, {1, height}});
    frame_->show();
    lendRoomForSums();
    slide_.start();
}

void GraphPane::followFilters()
{
    if (session_.rows().isFiltered()) {
        show();
        lendRoomForSums();
        return;
    }
    // Put away with the filters, the pane is closed: the bar of the next filter opens it at the first click.
    slide_.stop();
    isOpen_ = false;
    bar_->show();
    frame_->setFixedHeight(0);
    frame_->hide();
    hide();
    lendRoomForSums();
}

void GraphPane::lendRoomForSums()
{
    // While neither the bar nor the pane is there, the sums of the marked lines stand on the navigation strip.
    if (pane_)
        pane_->showSumsOn(isHidden() ? nullptr : frame_->isHidden() ? bar_ : frame_);
}

void GraphPane::updateChart(ChartView::Appearance appearance)
{
    if (!isOpen_)
        return;
    BarChart chart = monthlyChart(session_.rows());
    chart_->setVisible(!chart.pairs.empty());
    chart_->setChart(std::move(chart), appearance);
}

} // namespace pekova
