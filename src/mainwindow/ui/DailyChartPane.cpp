#include "mainwindow/ui/DailyChartPane.h"

#include "charts/ui/ChartView.h"
#include "mainwindow/DailySummary.h"
#include "widgets/Buttons.h"
#include "widgets/Fields.h"
#include "widgets/Theme.h"

#include <QHeaderView>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace pekova {
namespace {

constexpr int shortestSpan = 15;
constexpr int longestSpan = 365;
constexpr int spanStep = 5;
constexpr int glideMilliseconds = 250;
/// The print button stands 600 twips below the chart's top and 550 twips in from its right edge.
constexpr int printBelowTop = 40;
constexpr int printFromRight = 37;
/// The title's strip stands 45 twips below the table's top and 30 twips short of its header row, so that it reads as
/// that row drawn on over the chart, and the chart starts where the table's days do.
constexpr int barBelowTableTop = 3;
constexpr int barShortOfHeader = 2;
/// The span starts 30 twips in from the strip's left end, the slider 60 twips after its least span and the most 30
/// twips after the slider, which takes 0.7 of the room from its left end to 30 twips short of the table.
constexpr int spanFromLeft = 2;
constexpr int sliderAfterLeast = 4;
constexpr int mostAfterSlider = 2;
constexpr int sliderShortOfTable = 2;
/// The strip and the chart stop 30 twips short of the table.
constexpr int chartShortOfTable = 2;
constexpr double sliderShare = 0.7;

const BalanceChart& chartIn(const ChartView& view)
{
    return static_cast<const BalanceChart&>(*view.chart());
}

} // namespace

DailyChartPane::DailyChartPane(const DailySummary& summary, int span)
    : summary_(summary), title_(makeLabel({}, "chartTitle")), view_(new ChartView), span_(new QSlider(Qt::Horizontal)),
      print_(makeButton(u"cmdPrintSummaryChart"_s, u"הדפס תרשים"_s, u"print"_s))
{
    title_->setObjectName(u"lblDailySummaryChart"_s);
    view_->setObjectName(u"picDailySummaryChart"_s);
    span_->setObjectName(u"HScrollDailySummaryChart"_s);
    span_->setRange(shortestSpan, longestSpan);
    span_->setSingleStep(spanStep);
    span_->setPageStep(2 * spanStep);
    span_->setValue(span);
    span_->setFocusPolicy(Qt::NoFocus);
    print_->setFocusPolicy(Qt::NoFocus);
    print_->setParent(view_);
    view_->installEventFilter(this);

    // The span reads from left to right, as numbers do: the least at the left, the slider's minimum at its left end.
    auto* spanBox = new QWidget;
    spanBox->setLayoutDirection(Qt::LeftToRight);
    spanRow_ = new QHBoxLayout(spanBox);
    spanRow_->setContentsMargins({});
    spanRow_->setSpacing(theme::spacing);
    spanRow_->setContentsMargins(spanFromLeft, 0, 0, 0);
    spanRow_->setSpacing(0);
    least_ = makeLabel(QString::number(shortestSpan), "muted");
    least_->setObjectName(u"lblMin"_s);
    most_ = makeLabel(QString::number(longestSpan), "muted");
    most_->setObjectName(u"lblMax"_s);
    // The slider grows up to its share, and the room beyond the most span stays empty.
    span_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    spanRow_->addWidget(least_);
    spanRow_->addSpacing(sliderAfterLeast);
    spanRow_->addWidget(span_, 1);
    spanRow_->addSpacing(mostAfterSlider);
    spanRow_->addWidget(most_);
    spanRow_->addStretch();
    // The title's strip runs over the whole chart, its text at the right end, next to the table, and the span stands
    // on it at the left.
    auto* bar = new QHBoxLayout(title_);
    bar->setContentsMargins({});
    bar->addWidget(spanBox);
    // The slider must not move under the mouse as the title's number grows.
    title_->ensurePolished();
    titleWidth_ = title_->fontMetrics().horizontalAdvance(u"   גרף יתרה 000 יום"_s);
    title_->setMinimumWidth(titleWidth_ + theme::spacing + spanBox->minimumSizeHint().width());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, barBelowTableTop, chartShortOfTable, 0);
    column->setSpacing(0);
    column->addWidget(title_);
    column->addWidget(view_, 1);
    showSpan();

    glide_.setDuration(glideMilliseconds);
    connect(&glide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& day) { draw(day.toInt()); });
    connect(&glide_, &QVariantAnimation::finished, this, &DailyChartPane::putPointerOnDay);
    connect(view_, &ChartView::itemClicked, this, &DailyChartPane::pointClicked);
    connect(view_, &ChartView::tipLeft, this, &DailyChartPane::tipLeft);
    connect(span_, &QSlider::valueChanged, this, &DailyChartPane::showSpan);
    connect(span_, &QSlider::valueChanged, this, &DailyChartPane::spanChanged);
    connect(print_, &QPushButton::clicked, this, &DailyChartPane::printClicked);
}

void DailyChartPane::standBeside(QHeaderView& header)
{
    header_ = &header;
    header.installEventFilter(this);
    title_->setFixedHeight(std::max(0, header.height() - barShortOfHeader));
}

bool DailyChartPane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == header_ && event->type() == QEvent::Resize)
        title_->setFixedHeight(std::max(0, header_->height() - barShortOfHeader));
    if (watched == view_ && event->type() == QEvent::Resize) {
        // On a chart too low for it, the button rises towards the chart's top, so that it stands whole.
        print_->adjustSize();
        const int top = std::max(0, std::min(printBelowTop, view_->height() - print_->height()));
        print_->move(view_->width() - print_->width() - printFromRight, top);
    }
    return false;
}

void DailyChartPane::resizeEvent(QResizeEvent* event)
{
    const int sliderLeft = spanFromLeft + least_->sizeHint().width() + sliderAfterLeast;
    const int share = int(sliderShare * (width() - sliderLeft - sliderShortOfTable));
    // Where the title's text would not fit beside its share, the slider gives way to it.
    const int beside = width() - chartShortOfTable - titleWidth_ - theme::spacing - sliderLeft - mostAfterSlider -
                       most_->sizeHint().width();
    span_->setMaximumWidth(std::max(0, std::min(share, beside)));
    QWidget::resizeEvent(event);
}

void DailyChartPane::showAround(int day)
{
    glide_.stop();
    day_ = day;
    draw(day);
}

QSize DailyChartPane::printedSize() const
{
    return view_->size() + QSize(0, 300);
}

void DailyChartPane::scrollTo(int day)
{
    if (day != drawnDay_)
        showAround(day);
}

void DailyChartPane::draw(int day)
{
    drawnDay_ = day;
    view_->setChart(summary_.chartAround(day, span_->value()));
}

void DailyChartPane::showSpan()
{
    const int span = span_->value();
    title_->setText(u"   גרף יתרה %1 %2"_s.arg(span).arg(span < 11 ? u"ימים"_s : u"יום"_s));
    showAround(day_);
}

/// A notch that would pass either end leaves the span as it is.
void DailyChartPane::wheelEvent(QWheelEvent* event)
{
    const int span = span_->value() - event->angleDelta().y() * spanStep / QWheelEvent::DefaultDeltasPerStep;
    if (span >= span_->minimum() && span <= span_->maximum())
        span_->setValue(span);
}

void DailyChartPane::pointClicked(int index)
{
    const int from = day_;
    emit dayClicked(summary_.nearestDay(chartIn(*view_).firstDate.addDays(index)));
    glide_.setKeyValues({{0, from}, {1, day_}});
    glide_.start();
}

/// The clicked point has moved away from under the pointer.
void DailyChartPane::putPointerOnDay()
{
    draw(day_);
    if (!view_->underMouse())
        return;
    const BalanceChart& chart = chartIn(*view_);
    const int index = static_cast<int>(chart.firstDate.daysTo(summary_.dateOf(day_)));
    QCursor::setPos(view_->mapToGlobal(chart.positionOf(index, view_->size()).toPoint()));
}

} // namespace pekova
