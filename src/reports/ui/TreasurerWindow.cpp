#include "reports/ui/TreasurerWindow.h"

#include "entry/ui/AddLineDialog.h"
#include "reports/ReportCharts.h"
#include "reports/ReportSheet.h"
#include "reports/groups/MergedFile.h"
#include "reports/ui/AccountLines.h"
#include "reports/ui/CheckTree.h"
#include "reports/ui/DateRangeBoxes.h"
#include "widgets/DateBox.h"
#include "widgets/Fields.h"
#include "widgets/Icons.h"
#include "widgets/ProgressRing.h"
#include "widgets/TaskPane.h"

#include <QHBoxLayout>
#include <QLabel>

namespace pekova {

namespace {

/// Enter in the start date runs the report on a date, and on a day and month that make none, which the report refuses.
bool runsOnEnter(const DateBox& box)
{
    constexpr int dayAndMonth = 6;
    return box.date() || box.text().size() == dayAndMonth;
}

} // namespace

bool TreasurerWindow::open(QWidget* parent, Services services, MergedFile& group, DateRange range, OpenFile::Mode mode)
{
    TreasurerWindow window(parent, services, group, range, mode);
    window.run();
    return window.linesWereChanged_;
}

TreasurerWindow::TreasurerWindow(QWidget* parent, Services services, MergedFile& group, DateRange range,
                                 OpenFile::Mode mode)
    : ReportWindow(parent, services, u"frmGizbaryReportMain"_s, u"דו\"ח גזברי"_s), group_(group), mode_(mode),
      accountsAtStart_(group.merged().accounts.size()), report_(group, range, nullptr),
      items_(new CheckTree(CheckTree::Labels::WithCodes, u"סוגים"_s))
{
    countUnreadAmountsOf(group.file());
    creditButton_ = addCreditButton();
    addBackgroundsButton();
    letGraphsButtonOnlyShow();
    letOpeningGraphsTakeTheTaskPaneBack();
    range.from == range.to ? addDayBox() : addRangeBoxes();
    tasks().column()->addWidget(items_, 1);
    // The dates in the boxes, with every list ticked afresh.
    addTestBox([this] { showTypedDates(); });
    startSelection();
    showReport(PageView::Scroll::ToStart);

    connect(creditButton_, &QPushButton::toggled, this, [this] { showReport(PageView::Scroll::Keep); });
    connect(items_, &CheckTree::selectionChanged, this, [this] {
        retotalled_.insert(items_->breakdown());
        showReport(PageView::Scroll::Keep);
    });
    connect(items_, &CheckTree::breakdownChanged, this, [this] { showOtherBreakdown(); });
    connect(&page(), &PageView::clicked, this,
            [this](const QString& id) { guarded(services_.prompts, [&] { reportEventHandler(id); }); });
}

void TreasurerWindow::addRangeBoxes()
{
    const QString invalid = u"התאריך אינו חוקי"_s;
    rangeBoxes_ = new DateRangeBoxes(services_, {.invalidStart = invalid,
                                                 .invalidEnd = invalid,
                                                 .startEnterMovesOn = false,
                                                 .endTakesOnlyWholeDates = true,
                                                 .takesOnlyDateKeys = true});
    rangeBoxes_->setRange(report_.range());
    tasks().column()->addWidget(rangeBoxes_);
    const auto show = [this] { showTypedDates(); };
    connect(tasks().addButton(u"cmdShow"_s, u"הצג"_s, {}, TaskpaneButton::Variant::Blue), &QPushButton::clicked, this,
            show);
    connect(rangeBoxes_, &DateRangeBoxes::entered, this, show);
    connect(&rangeBoxes_->from(), &DateBox::enterPressed, this, [this] {
        if (runsOnEnter(rangeBoxes_->from()))
            showTypedDates();
    });
}

void TreasurerWindow::addDayBox()
{
    dayBox_ = new DateBox(services_, u"txtFrom"_s,
                          {.onLeave = DateBoxOptions::Leave::Check,
                           .onEnter = DateBoxOptions::Enter::Nothing,
                           .calendarTitle = u"מתאריך"_s,
                           .completesYear = true,
                           .takesOnlyDateKeys = true});
    dayBox_->setDate(report_.range().from);
    connect(dayBox_, &DateBox::enterPressed, this, [this] {
        if (runsOnEnter(*dayBox_))
            showTypedDates();
    });

    QHBoxLayout* row = addTaskRow();
    const auto addArrow = [&](const QString& name, const QString& glyph, const QString& toolTip, int days) {
        auto* arrow = new NavButton(name, glyph, toolTip);
        arrow->setIcon(glyphIcon(glyph, theme::paneText));
        row->addWidget(arrow);
        connect(arrow, &NavButton::clicked, this, [this, days] { showTypedDates(days); });
    };
    row->addWidget(makeLabel(u"תאריך:"_s));
    addArrow(u"CmdDateRight"_s, u"chevron_right"_s, u"היום הקודם"_s, -1);
    row->addWidget(dayBox_, 1);
    addArrow(u"CmdDateLeft"_s, u"chevron_left"_s, u"היום הבא"_s, 1);
}

void TreasurerWindow::showTypedDates(int daysLater)
{
    std::optional<DateRange> range;
    if (rangeBoxes_)
        range = rangeBoxes_->requireRange();
    else if (const OptionalDate day = dayBox_->requireDate(u"התאריך אינו חוקי"_s))
        range = {day->addDays(daysLater), day->addDays(daysLater)};
    if (!range)
        return;
    guarded(services_.prompts, [&] {
        // A file that a rebuild had to leave out, being in use or missing just then, is tried again.
        if (group_.merged().accounts.size() < accountsAtStart_)
            group_.rebuild(ringSteps(this));
        report_ = TreasurerReport(group_, *range, &services_.prompts);
        rangeBoxes_ ? rangeBoxes_->setRange(report_.range()) : dayBox_->setDate(report_.range().from);
        startSelection();
        retotalled_.clear();
        showReport(PageView::Scroll::ToStart);
    });
}

void TreasurerWindow::startSelection()
{
    for (const Breakdown breakdown : breakdowns)
        items_->setItems(breakdown, report_.sums().tree(breakdown), report_.sums().startingSelection(breakdown));
}

void TreasurerWindow::showReport(PageView::Scroll scroll)
{
    table_ = report_.table(items_->breakdown(), items_->selection(items_->breakdown()), creditButton_->isChecked());
    if (retotalled_.contains(items_->breakdown()))
        table_.unlinkTotals();
    showTable(table_, scroll);
}

void TreasurerWindow::showOtherBreakdown()
{
    if (!page().isReady()) {
        showReport(PageView::Scroll::ToStart);
        return;
    }
    // Each breakdown comes back where it was left, as though it had a page of its own. New dates load a new page, which
    // starts both at the top.
    const Breakdown now = items_->breakdown();
    const Breakdown was = now == Breakdown::Kinds ? Breakdown::Types : Breakdown::Kinds;
    page().call(u"(was => (window.breakdownScrolls = window.breakdownScrolls || {})[was] = [scrollX, scrollY])"_s,
                {breakdownWord(was)});
    showReport(PageView::Scroll::Keep);
    page().call(u"(now => scrollTo(...((window.breakdownScrolls || {})[now] || [0, 0])))"_s, {breakdownWord(now)});
}

void TreasurerWindow::reportEventHandler(const QString& id)
{
    const auto click = table_.clickAt(id);
    if (!click || !click->row || !click->row->cells.at(click->column).isLink)
        return;
    const size_t account = click->column - 1;
    ReportLines query = click->row->lines();
    query.from = report_.range().from;
    query.to = report_.range().to;
    query.showsConversion = true;
    // The lines take the factor whole, as the sum did, so that they add up to the sum that was clicked; the label
    // gives it to four decimals.
    const MergedAccounts merged = group_.merged();
    if (click->isOnZero() && mode_ == OpenFile::Mode::Read) {
        refuseReadOnly(services_.prompts);
        return;
    }
    // It runs in a process of its own, which holds no file of the group.
    if (click->isOnZero() ? showAddLineDialog(this, services_, merged.accounts.at(account).path, {})
                          : showAccountLines(this, services_, {}, merged, account, query, {}, mode_))
        rebuild();
}

void TreasurerWindow::rebuild()
{
    linesWereChanged_ = true;
    group_.rebuild(ringSteps(this));
    const TreasurerReport before = std::exchange(report_, TreasurerReport(group_, report_.range(), &services_.prompts));
    for (const Breakdown breakdown : breakdowns) {
        // An item that has just got its first sum joins the ticked ones, or the balances would miss it.
        const Selection added = report_.sums().usedItems(breakdown) - before.sums().usedItems(breakdown);
        items_->setItems(breakdown, report_.sums().tree(breakdown), items_->selection(breakdown) + added);
    }
    rangeBoxes_ ? rangeBoxes_->setRange(report_.range()) : dayBox_->setDate(report_.range().from);
    retotalled_.clear();
    showReport(PageView::Scroll::Keep);
}

void TreasurerWindow::updateCharts(ChartView::Appearance appearance)
{
    chart(0).setChart(sidesChart(table_), appearance);
    chart(1).setChart(sharesChart(table_));
}

void TreasurerWindow::exportReport()
{
    // The period reports put their period between the two words; this one has none, and keeps both blanks.
    const SheetOptions options{.kind = ExportKind::GizbaryReport,
                               .fileName = u"פקובה  לפי "_s + breakdownWord(items_->breakdown()),
                               .chainsOpenings = false,
                               .coloursTotalByCondition = true};
    ExportJob job = reportSheet(table_, options);
    // Every column fits what it holds; the title is merged over them and widens none.
    job.script.autoFit(1, 1 + int(table_.headings.size()));
    exportTable(table_, std::move(job),
                u"דו\"ח גזברי לתאריך : "_s + formatDate(report_.range().from).replace(u'/', u'.'));
    // The export writes the pages afresh, and the totals that the ticks changed are links again.
    if (!retotalled_.empty()) {
        retotalled_.clear();
        showReport(PageView::Scroll::Keep);
    }
}

} // namespace pekova
