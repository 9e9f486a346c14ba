#include "reports/ui/CompareWindow.h"

#include "core/OpenFile.h"
#include "core/Prompts.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "reports/ui/CheckTree.h"
#include "reports/ui/DateRangeBoxes.h"
#include "reports/ui/ReportClicks.h"
#include "widgets/Choosers.h"
#include "widgets/DateBox.h"
#include "widgets/Fields.h"
#include "widgets/TaskPane.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QScopeGuard>

namespace pekova {
namespace {

QStringList listedItems(const RowTree& tree)
{
    QStringList lines;
    for (const RowTree::Category& category : tree.categories)
        lines << u"%1 %2"_s.arg(category.num).arg(category.name);
    for (const ReportItem& item : tree.items)
        lines << item.id + u' ' + item.name;
    return lines;
}

} // namespace

CompareWindow::CompareWindow(QWidget* parent, Services services, ReportFile source)
    : ReportWindow(parent, services, u"frmCompare"_s, u"השוואה"_s), source_(std::move(source)),
      list_(new CheckTree(CheckTree::Labels::Names))
{
    countUnreadAmountsOf(source_.file);
    addHideTaskPaneButton();
    graphsButton().setCaption(u"הצג תרשימים"_s);
    graphsButton().setDownCaption(u"הסתר תרשימים"_s);
    letOpeningGraphsTakeTheTaskPaneBack();
    for (int period = 0; period < comparedPeriods; ++period)
        addPeriodFields(period);
    tasks().column()->addSpacing(3);
    const auto show = [this] { guarded(services_.prompts, [this] { showClicked(); }); };
    connect(tasks().addButton(u"cmdShow"_s, u"הצג"_s, {}, TaskpaneButton::Variant::Blue), &QPushButton::clicked, this,
            show);
    // The end of each period leads to the start of the other.
    for (int period = 0; period < comparedPeriods; ++period)
        periods_[period].boxes->leadEndTo(periods_[1 - period].boxes->from());
    connect(periods_[0].boxes, &DateRangeBoxes::entered, this, [this] { periods_[1].boxes->from().setFocus(); });
    connect(periods_[1].boxes, &DateRangeBoxes::entered, this, show);
    tasks().column()->addWidget(list_, 1);
    connect(list_, &CheckTree::breakdownChanged, this, [this] { redraw(PageView::Scroll::ToStart); });
    connect(list_, &CheckTree::selectionChanged, this, [this] { redraw(PageView::Scroll::Keep); });
    connect(&page(), &PageView::clicked, this,
            [this](const QString& id) { guarded(services_.prompts, [&] { sumClicked(id); }); });
}

void CompareWindow::addPeriodFields(int period)
{
    const QString suffix = QString::number(period);
    constexpr auto flat = TaskpaneButton::Variant::Black;
    auto* likeOther = new TaskpaneButton(u"cmdLikeOther"_s + suffix, period == 0 ? u"כמו ב'"_s : u"כמו א'"_s,
                                         u"content_copy"_s, flat);
    connect(likeOther, &QPushButton::clicked, this, [this, period] { copyDatesTo(period); });
    QHBoxLayout* row = addTaskRow();
    row->addWidget(makeLabel(periodCaption(period), "paneHeading"), 1);
    row->addWidget(likeOther);

    PeriodFields& fields = periods_[period];
    fields.fileName = named<QLineEdit>(u"TxtFileName"_s + suffix);
    fields.fileName->setReadOnly(true);
    fields.fileName->setFocusPolicy(Qt::NoFocus);
    auto* browseButton = new TaskpaneButton(u"cmdBrowse"_s + suffix, u"עיון..."_s, u"folder_open"_s, flat);
    connect(browseButton, &QPushButton::clicked, this,
            [this, period] { guarded(services_.prompts, [&] { browse(period); }); });
    row = addTaskRow();
    row->addWidget(makeLabel(u"שם קובץ:"_s));
    row->addWidget(fields.fileName, 1);
    row->addWidget(browseButton);

    const QString invalid = u"התאריך אינו חוקי"_s;
    fields.boxes =
        new DateRangeBoxes(services_, {.nameSuffix = suffix,
                                       .endLabel = u" עד תאריך:"_s,
                                       .invalidStart = invalid,
                                       .invalidEnd = invalid,
                                       .reversed = u"תאריך הסיום ה%1 מאוחר מתאריך ההתחלה"_s.arg(periodOrdinal(period)),
                                       .tabReturnsToStart = true,
                                       .takesOnlyDateKeys = true});
    tasks().column()->addWidget(fields.boxes);
}

void CompareWindow::start()
{
    const DateRange whole = wholeRangeOf(0);
    createReports({whole, whole}, Run::NewFiles);
    run();
}

ReportFile CompareWindow::sourceOf(int period) const
{
    const auto& opened = periods_[period].opened;
    return opened ? ReportFile{opened->file(), opened->path()} : source_;
}

DateRange CompareWindow::wholeRangeOf(int period) const
{
    const QDate today = services_.clock.today();
    const DateRange lines = LineSource{sourceOf(period).file}.span().value_or(DateRange{today, today});
    // The first day holds the opening balance.
    return {std::min(lines.from.addDays(1), lines.to), lines.to};
}

void CompareWindow::browse(int period)
{
    const QString current = sourceOf(period).path;
    const auto path = chooseFileToOpen(
        this, {.title = u"בחר קובץ "_s + periodOrdinal(period), .start = current, .defaultSuffix = u"qdlx"_s});
    if (!path || isSameFile(*path, current))
        return;
    // The period lets go of its file, and of the lock on it, before anything is asked of the new one. A file that
    // cannot be compared, or whose password is not given, leaves the period on the open file.
    std::shared_ptr<OpenFile>& opened = periods_[period].opened;
    opened.reset();
    const auto compare = [&] {
        Ranges ranges = shownRanges();
        const DateRangeBoxes& other = *periods_[1 - period].boxes;
        if (other.from().date() && other.to().date() >= other.from().date())
            ranges[1 - period] = {*other.from().date(), *other.to().date()};
        ranges[period] = wholeRangeOf(period);
        createReports(ranges, Run::NewFiles);
    };
    try {
        if (isSameFile(*path, sourceOf(1 - period).path))
            opened = periods_[1 - period].opened;
        else if (!isSameFile(*path, source_.path))
            opened =
                OpenFile::open(*path, services_.prompts, {.mode = OpenFile::Mode::WriteIfFree, .asksPassword = true});
        compare();
    } catch (...) {
        opened.reset();
        compare();
        throw;
    }
    periods_[period].boxes->from().setFocus();
}

void CompareWindow::copyDatesTo(int period)
{
    const DateRangeBoxes& other = *periods_[1 - period].boxes;
    periods_[period].boxes->from().setText(other.from().text());
    periods_[period].boxes->to().setText(other.to().text());
    periods_[1].boxes->to().setFocus();
}

void CompareWindow::showClicked()
{
    const auto first = periods_[0].boxes->requireRange();
    if (const auto second = first ? periods_[1].boxes->requireRange() : std::nullopt)
        createReports({*first, *second}, Run::Asked);
}

void CompareWindow::createReports(Ranges ranges, Run run)
{
    const bool hasNewFiles = run == Run::NewFiles;
    const Classification lists =
        hasNewFiles ? commonLists(sourceOf(0).file, sourceOf(1).file, services_.prompts) : lists_;
    for (int period = 0; period < comparedPeriods; ++period) {
        const QStringList moves = fitComparedRange(ranges[period], sourceOf(period).file, period);
        for (const QString& move : hasNewFiles ? QStringList() : moves)
            services_.prompts.warn(move);
    }
    // The pointer tells that the comparison is being written, once the user has been told of its dates.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QScopeGuard restore([] { QApplication::restoreOverrideCursor(); });
    report_ = Comparison({{{sourceOf(0), ranges[0]}, {sourceOf(1), ranges[1]}}}, lists, services_.settings);
    lists_ = lists;
    for (int period = 0; period < comparedPeriods; ++period) {
        periods_[period].fileName->setText(sourceOf(period).title());
        periods_[period].boxes->setRange(ranges[period]);
    }
    for (const Breakdown breakdown : breakdowns) {
        const RowTree& tree = report_->sums().tree(breakdown);
        QStringList listed = listedItems(tree);
        if (hasNewFiles && listed != listed_[size_t(breakdown)]) {
            list_->setItems(breakdown, tree, report_->sums().startingSelection(breakdown));
            listed_[size_t(breakdown)] = std::move(listed);
        }
    }
    redraw(run == Run::Repeated ? PageView::Scroll::Keep : PageView::Scroll::ToStart);
}

void CompareWindow::redraw(PageView::Scroll scroll)
{
    table_ = report_->table(list_->breakdown(), list_->selection(list_->breakdown()));
    showTable(table_, scroll);
}

void CompareWindow::sumClicked(const QString& id)
{
    const auto click = clickOn(table_, id, services_.prompts);
    if (!click || !click->row || click->column >= comparedPeriods)
        return;
    const ReportFile source = sourceOf(click->column);
    ReportLines lines = click->row->lines();
    lines.from = report_->rangeOf(click->column).from;
    lines.to = report_->rangeOf(click->column).to;
    lines.isMerged = source.isMerged;
    const auto repeat = [this] {
        createReports(shownRanges(), Run::Repeated);
        // The ledger beneath shows the change at once, not only when the comparison closes.
        if (refreshLedger)
            refreshLedger();
    };
    if (click->isOnZero() ? addLineTo(this, services_, source) : drillDown(this, services_, source, lines, repeat))
        repeat();
}

void CompareWindow::updateCharts(ChartView::Appearance appearance)
{
    chart(0).setChart(Comparison::chart(table_, Side::Income), appearance);
    chart(1).setChart(Comparison::chart(table_, Side::Expense), appearance);
}

void CompareWindow::exportReport()
{
    exportTable(table_, report_->sheet(table_, list_->breakdown()), report_->exportName(list_->breakdown()));
}

} // namespace pekova
