#include "mainwindow/ui/DailyPane.h"

#include "core/Amounts.h"
#include "core/Prompts.h"
#include "core/Texts.h"
#include "drilldown/ui/Popup.h"
#include "ledger/LedgerPrint.h"
#include "ledger/ui/LedgerPane.h"
#include "mainwindow/ui/DailyChartPane.h"
#include "mainwindow/ui/DailyGrid.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/Subjects.h"
#include "platform/Trace.h"
#include "printing/ui/Printing.h"
#include "view/ui/DateRangeDialog.h"
#include "widgets/Buttons.h"
#include "widgets/Fields.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace pekova {
namespace {

std::optional<int> firstRowFrom(const LedgerRows& rows, QDate date)
{
    for (int row = 0; row < rows.count(); ++row) {
        if (const Line* line = rows.lineAt(row); line && line->date >= date)
            return row;
    }
    return {};
}

} // namespace

DailyPane::DailyPane(MainWindow& window, int span)
    : window_(window), session_(window.session()), summary_(session_), grid_(new DailyGrid(summary_)),
      chart_(new DailyChartPane(summary_, span))
{
    QLabel* title = makeLabel(u"   סיכום יומי"_s, "gridTitle");
    title->setObjectName(u"lblBankInfo"_s);
    title->setEnabled(false);
    // Leaves the view as the window's close does: back to the whole ledger, or out where the view is the window's all.
    QPushButton* close = makeButton(u"cmdClose"_s, u"יציאה"_s, u"close"_s);
    close->setFocusPolicy(Qt::NoFocus);
    connect(close, &QPushButton::clicked, &window_, &QWidget::close);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(title, 1);
    header->addWidget(close);
    // The chart starts a pixel below the table's header row and is as much shorter than the table as the row is
    // high, so it reaches a pixel below the table; nothing else stands under the table, whose height the window fits
    // to the ledger's grid.
    auto* table = new QVBoxLayout;
    table->setSpacing(0);
    table->addWidget(grid_, 1);
    table->addSpacing(1);
    // Right to left, the table comes first, at the right, and the chart's strip stands level with its header row.
    auto* days = new QHBoxLayout;
    days->setSpacing(0);
    days->addLayout(table);
    days->addWidget(chart_, 1);
    chart_->standBeside(*grid_->horizontalHeader());
    // The title strip runs over the table and the chart.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addLayout(days, 1);
    showResetBar();
    fitTable();

    connect(&session_, &LedgerSession::columnsChanged, this, &DailyPane::fitTable);
    connect(&session_, &LedgerSession::rearranged, this, &DailyPane::recalculate);
    connect(&session_, &LedgerSession::cellsChanged, this, &DailyPane::recalculate);
    connect(&session_, &LedgerSession::pendingLineChanged, this, &DailyPane::recalculate);
    connect(&session_, &LedgerSession::cursorMoved, this, &DailyPane::followLedger);
    connect(&session_, &LedgerSession::loaded, this, &DailyPane::centreCurrentDay);
    connect(grid_, &DailyGrid::dayEntered, this, &DailyPane::leadLedgerTo);
    connect(grid_, &GridView::cellDoubleClicked, this, &DailyPane::openDay);
    grid_->typeInEditingLayout(window_.services().settings);
    connect(grid_, &GridView::focusChanged, this, [this, title](bool hasFocus) {
        title->setEnabled(hasFocus);
        window_.commands().refresh();
    });
    connect(chart_, &DailyChartPane::dayClicked, this, [this](int day) {
        grid_->setFocus();
        leadLedgerTo(day);
        centreCurrentDay();
    });
    // A chart drawn to a new span, or drawn again without its tip, hands the keys back to the ledger.
    connect(chart_, &DailyChartPane::spanChanged, &window_, &MainWindow::focusLedger);
    connect(chart_, &DailyChartPane::tipLeft, &window_, &MainWindow::focusLedger);
    connect(chart_, &DailyChartPane::printClicked, this,
            [this] { guarded(window_.services().prompts, [this] { printChart(); }); });
}

bool DailyPane::gridHasFocus() const
{
    return window_.focusWidget() == grid_;
}

void DailyPane::showResetDay()
{
    showDay(summary_.nearestDay(session_.ledger().resetDate.value_or(summary_.dateOf(0))));
    grid_->setTopRow(grid_->currentDay());
}

void DailyPane::recalculate()
{
    // A line that is still being typed counts once it is stored.
    if (session_.pendingRow())
        return;
    const Trace trace("refreshDailySummary");
    const QDate shown = summary_.dateOf(grid_->currentDay());
    grid_->changeSummary([this] { summary_ = DailySummary(session_); });
    showResetBar();
    const int day = summary_.nearestDay(shown);
    if (day != grid_->currentDay())
        grid_->setCurrentDay(day);
    chart_->showAround(day);
}

void DailyPane::fitTable()
{
    const ColumnLayout& columns = session_.columns();
    grid_->fitColumns(columns.width(LedgerColumn::Date), columns.width(LedgerColumn::In),
                      columns.width(LedgerColumn::Balance));
}

void DailyPane::showResetBar()
{
    const OptionalDate reset = session_.ledger().resetDate;
    const bool isShown = reset && !session_.policy().isMerged && !session_.policy().isMergedFull;
    grid_->setResetBar(isShown ? std::optional(summary_.nearestDay(*reset) + 1) : std::nullopt);
}

void DailyPane::showDay(int day)
{
    grid_->setCurrentDay(day);
    chart_->showAround(day);
}

void DailyPane::centreCurrentDay()
{
    // Just above the middle: half the grid's whole height in rows, its header and frame included, counted from the
    // day's row numbered from 1, and rounded once.
    const double rows = double(grid_->height()) / GridView::rowPixels;
    const int day = grid_->currentDay() + 1;
    grid_->setTopRow(int(roundHalfEven(day - rows / 2 + 2)) - 1);
}

void DailyPane::followLedger()
{
    const Line* line = session_.currentLine();
    if (isLeadingLedger_ || !line || !line->date || session_.cursor().row == session_.pendingRow())
        return;
    const int day = summary_.nearestDay(*line->date);
    // The chart goes to the ledger's day even where the table is on it already; on that day it stays as drawn.
    chart_->scrollTo(day);
    if (day == grid_->currentDay())
        return;
    // The line's day goes to the top of the table; a refresh, which reads the lines anew, centres it instead.
    grid_->setCurrentDay(day);
    grid_->setTopRow(day);
}

/// On a day without lines the ledger goes to the next line, and the table stays, so that the keys can cross a gap.
void DailyPane::leadLedgerTo(int day)
{
    const QScopedValueRollback leading(isLeadingLedger_, true);
    // What is being typed may change the days once it is stored.
    const QDate date = summary_.dateOf(day);
    if (!session_.finishEditing()) {
        window_.focusLedger();
        return;
    }
    const auto row = firstRowFrom(session_.rows(), date);
    if (row && row != session_.cursor().row && session_.moveTo({*row, session_.cursor().column})) {
        GridView& ledger = window_.pane().grid();
        ledger.setTopRow(*row - ledger.rowsPerPage() / 2);
    }
    showDay(summary_.nearestDay(date));
}

void DailyPane::openDay(int day, int column)
{
    const QDate date = summary_.dateOf(day);
    const ReportLines lines{.style = ReportLines::Style::DaySummary,
                            .from = date,
                            .to = date,
                            .side = DailyColumn(column) == DailyColumn::Income ? Side::Income : Side::Expense,
                            .isMerged = session_.policy().isMerged || session_.policy().isMergedFull};
    guarded(window_.services().prompts, [&] {
        if (session_.finishEditing())
            openPopupOver(session_, &window_, {window_.services(), session_.file(), window_.filePath()}, lines);
    });
}

void DailyPane::printChart()
{
    if (!session_.finishEditing())
        return;
    const auto range = askPrintRange(window_, DateRangeForm::BetweenOnly);
    if (!range)
        return;
    const BalanceChart chart = summary_.chartForPrint(*range);
    const QDate lastDate = chart.firstDate.addDays(std::ssize(chart.lines.front().points) - 1);
    const QString title = u"%1 - סיכום יתרה יומי מתאריך: %2 עד תאריך: %3"_s.arg(
        getFileTitle(window_.filePath()), formatDate(chart.firstDate), formatDate(lastDate));
    printPicture(&window_, window_.services(), title, chart.toImage(chart_->printedSize()));
    window_.focusLedger();
}

} // namespace pekova
