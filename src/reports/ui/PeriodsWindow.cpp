#include "reports/ui/PeriodsWindow.h"

#include "core/Prompts.h"
#include "ledger/ResetLine.h"
#include "platform/Clock.h"
#include "platform/Trace.h"
#include "reports/ReportSums.h"
#include "reports/ui/DateModeDialog.h"
#include "reports/ui/DateRangeBoxes.h"
#include "reports/ui/ReportClicks.h"
#include "widgets/Fields.h"
#include "widgets/TaskPane.h"

#include <QApplication>
#include <QBoxLayout>
#include <QScopeGuard>

namespace pekova {

PeriodsWindow::PeriodsWindow(QWidget* parent, Services services, const QString& name, ReportFile source,
                             PeriodType type, const QString& endLabel, bool refusalsReadLeftToRight)
    : ReportWindow(parent, services, name, u"סיכום "_s + periodWord(type)), source_(std::move(source)),
      list_(new CheckTree(CheckTree::Labels::WithCodes)), type_(type),
      boxes_(new DateRangeBoxes(services, {.endLabel = endLabel,
                                           .tabReturnsToStart = true,
                                           .refusalsReadLeftToRight = refusalsReadLeftToRight,
                                           .takesOnlyDateKeys = true}))
{
    countUnreadAmountsOf(source_.file);
    addRangeControls();
    tasks().column()->addWidget(list_, 1);
    addBackgroundsButton();
    // Each breakdown comes back where the user left it.
    page().setPlace(breakdownWord(list_->breakdown()));
    connect(list_, &CheckTree::breakdownChanged, this, [this] {
        page().setPlace(breakdownWord(list_->breakdown()));
        redraw(PageView::Scroll::Back);
    });
    connect(&page(), &PageView::clicked, this,
            [this](const QString& id) { guarded(services_.prompts, [&] { pageClicked(id); }); });
}

void PeriodsWindow::addRangeControls()
{
    tasks().addHeading(u"טווח תאריכים :"_s);
    tasks().column()->addWidget(boxes_);
    QHBoxLayout* row = addTaskRow();
    const auto add = [&](const QString& name, const QString& caption, ReportDate column) {
        auto* button = new TaskpaneButton(name, caption, {}, TaskpaneButton::Variant::Black);
        button->setCheckable(true);
        button->setChecked(column == ReportDate::Value);
        dateColumns_.addButton(button, int(column));
        row->addWidget(button);
    };
    add(u"chkdate"_s, u"ת.ערך"_s, ReportDate::Value);
    add(u"chkCreated"_s, u"ת.מקורי"_s, ReportDate::Original);
    add(u"chkConfirmDate"_s, u"ת.אסמ"_s, ReportDate::Reference);

    const auto show = [this] { guarded(services_.prompts, [this] { showClicked(); }); };
    connect(tasks().addButton(u"cmdShow"_s, u"הצג"_s, {}, TaskpaneButton::Variant::Blue), &QPushButton::clicked, this,
            show);
    connect(boxes_, &DateRangeBoxes::entered, this, show);
}

void PeriodsWindow::addTestBox()
{
    ReportWindow::addTestBox([this] {
        showClicked();
        if (shown_)
            createReports(*shown_, Run::First, Reselect::Yes);
    });
}

bool PeriodsWindow::start(std::optional<DateRange> range)
{
    if (!range)
        range = defaultRange(type_, readResetDate(source_.file).value_or(services_.clock.today()));
    createReports({type_, *range}, Run::First, Reselect::Yes);
    run();
    return wasFileChanged_;
}

void PeriodsWindow::showClicked()
{
    if (const auto range = boxes_->requireRange())
        createReports({type_, *range, ReportDate(dateColumns_.checkedId())}, Run::Asked, asksToReselect());
}

void PeriodsWindow::createReports(PeriodRequest request, Run run, Reselect reselect)
{
    if (request.dateColumn >= ReportDate::Reference) {
        const auto column = askReferenceFallback(this, services_.prompts);
        if (!column)
            return;
        request.dateColumn = *column;
    }
    const auto lines = LineSource{source_.file, request.dateColumn}.span();
    if (!lines && request.dateColumn == ReportDate::Reference) {
        services_.prompts.warn(u"הקובץ אינו מכיל תאריכי אסמכתא בכלל ולכן לא נמצאו תנועות לפי קריטריוני החיפוש"_s);
        return;
    }
    if (!lines && needsDatedLines_) {
        services_.prompts.warn(u"לא נמצאו תנועות לפי קריטריוני החיפוש"_s);
        return;
    }
    const QStringList moves = lines ? fitToLines(request.range, type_, *lines) : QStringList();
    for (const QString& move : run == Run::First ? QStringList() : moves)
        services_.prompts.warn(move);
    // The pointer tells that the report is being written, once the user has been told of its dates.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QScopeGuard restore([] { QApplication::restoreOverrideCursor(); });
    read(request, reselect);
    shown_ = request;
    boxes_->setRange(request.range);
    // Every run has the charts grow, also one that keeps the page where it was.
    redraw(run == Run::Repeated ? PageView::Scroll::Keep : PageView::Scroll::ToStart, ChartView::Appearance::Growing);
}

void PeriodsWindow::redraw(PageView::Scroll scroll, std::optional<ChartView::Appearance> charts)
{
    // Nothing has been read yet when the first run ended without a report.
    if (!shown_)
        return;
    table_ = makeTable();
    showTable(table_, scroll, charts);
}

void PeriodsWindow::fileChanged()
{
    wasFileChanged_ = true;
    // Over the range on show, by the date whose button is pressed now.
    PeriodRequest request = *shown_;
    request.dateColumn = ReportDate(dateColumns_.checkedId());
    createReports(request, Run::Repeated, Reselect::No);
}

void PeriodsWindow::pageClicked(const QString& id)
{
    const Trace trace("reportEventHandler");
    // Here the box has no title of its own.
    const auto click = clickOn(table_, id, services_.prompts, u" "_s);
    if (!click)
        return;
    if (!click->row)
        return headingClicked(click->column);
    const auto reread = [this] {
        read(*shown_, Reselect::No);
        redraw(PageView::Scroll::Keep);
    };
    if (click->isOnZero() ? addLineTo(this, services_, source_)
                          : drillDown(this, services_, source_, linesOf(*click), reread))
        fileChanged();
}

} // namespace pekova
