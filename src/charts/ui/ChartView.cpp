#include "charts/ui/ChartView.h"

#include "charts/Plot.h"

#include <QMouseEvent>
#include <QPainter>

namespace pekova {

namespace {

constexpr int restMilliseconds = 250;
constexpr int growthMilliseconds = 500;

} // namespace

ChartView::ChartView(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    rest_.setSingleShot(true);
    rest_.setInterval(restMilliseconds);
    connect(&rest_, &QTimer::timeout, this, &ChartView::showTip);

    growth_.setStartValue(0.0);
    growth_.setEndValue(1.0);
    growth_.setDuration(growthMilliseconds);
    // The bars grow by equal parts of their length in equal times.
    growth_.setEasingCurve(QEasingCurve::Linear);
    connect(&growth_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void ChartView::replaceChart(std::unique_ptr<Chart> chart, Appearance appearance)
{
    chart_ = std::move(chart);
    tip_.reset();
    growth_.stop();
    if (appearance == Appearance::Growing)
        growth_.start();
    update();
}

void ChartView::paintEvent(QPaintEvent*)
{
    if (!chart_)
        return;
    QPainter painter(this);
    const bool isGrowing = growth_.state() == QAbstractAnimation::Running;
    chart_->paint(painter, size(), isGrowing ? growth_.currentValue().toDouble() : 1);
    if (tip_)
        paintTip(painter);
}

void ChartView::paintTip(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setLayoutDirection(tip_->direction);
    painter.setFont(tip_->font.value_or(chartLabelFont()));

    const QRectF box = tipBox(*tip_, QFontMetricsF(painter.font()).size(Qt::TextSingleLine, tip_->text), size());
    painter.fillRect(box, Qt::white);
    painter.setPen(tip_->color);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                     tip_->text);
}

void ChartView::mouseMoveEvent(QMouseEvent* event)
{
    if (pointer_ == event->position())
        return;
    pointer_ = event->position();
    if (tip_) {
        hideTip();
        emit tipLeft();
    }
    rest_.start();
}

void ChartView::mouseReleaseEvent(QMouseEvent* event)
{
    if (const auto item = chart_ ? chart_->tipAt(event->position(), size()) : std::nullopt)
        emit itemClicked(item->index);
}

void ChartView::leaveEvent(QEvent*)
{
    // A box stays drawn until the pointer moves over the chart again.
    pointer_.reset();
    rest_.stop();
}

void ChartView::resizeEvent(QResizeEvent*)
{
    hideTip();
}

void ChartView::showTip()
{
    if (chart_ && pointer_)
        tip_ = chart_->tipAt(*pointer_, size());
    if (tip_)
        update();
    else if (pointer_)
        // A pointer resting beside the bars keeps being looked at: a chart drawn anew may put a bar under it.
        rest_.start();
}

void ChartView::hideTip()
{
    if (std::exchange(tip_, std::nullopt))
        update();
}

} // namespace pekova
