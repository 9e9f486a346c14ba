#include "reports/ui/BankReportWindow.h"

#include "accounts/Conversion.h"
#include "accounts/ui/ConvertDialog.h"
#include "core/Amounts.h"
#include "entry/ui/AddLineDialog.h"
#include "entry/ui/TransferDialog.h"
#include "ledger/UnreadAmounts.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "platform/Trace.h"
#include "printing/ui/PrintDialog.h"
#include "printing/ui/Printing.h"
#include "reports/ReportPage.h"
#include "reports/bank/BalanceCharts.h"
#include "reports/bank/BalanceSheets.h"
#include "reports/ui/AccountLines.h"
#include "reports/ui/DateRangeBoxes.h"
#include "reports/ui/GroupsPanel.h"
#include "reports/ui/ReportClicks.h"
#include "widgets/ProgressRing.h"
#include "widgets/TaskPane.h"
#include "workbook/ui/SheetExport.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPrinterInfo>
#include <QScopeGuard>

namespace pekova {
namespace {

using Scroll = PageView::Scroll;

constexpr int daysBack = 3;
constexpr int daysAhead = 60;

} // namespace

bool BankReportWindow::open(QWidget* parent, Services services, Purpose purpose, const OwnFile& own,
                            const ChildProgram& pekova)
{
    BankReportWindow window(parent, services, purpose, own, pekova);
    window.groups_->start();
    if (!window.isDone_)
        window.run();
    writeLog("Form_Unload", u".Visible="_s + (parent && parent->isVisible() ? u"True"_s : u"False"_s));
    return !window.isDone_;
}

BankReportWindow::BankReportWindow(QWidget* parent, Services services, Purpose purpose, OwnFile own,
                                   const ChildProgram& pekova)
    : ReportWindow(parent, services, u"frmBankReportMain"_s, u"דו\"ח איחוד בנקים"_s), purpose_(purpose),
      own_(std::move(own)), range_{services.clock.today().addDays(-daysBack),
                                   services.clock.today().addDays(daysAhead)},
      rates_(services), commands_(this, services, own_, pekova),
      rangeBoxes_(new DateRangeBoxes(services, {.endLabel = u" עד תאריך:"_s,
                                                .reversed = u"תאריך הסיום מוקדם מתאריך ההתחלה"_s,
                                                .tabReturnsToStart = true,
                                                .takesOnlyDateKeys = true})),
      groups_(new GroupsPanel(services))
{
    setTaskPaneGap(10);
    addViewCommands();
    addRange();
    tasks().addHeading(u"קבוצות"_s);
    tasks().column()->addWidget(groups_, 1);
    // The rotated view reads the chosen group's files again on request.
    reopen_ = tasks().addButton(u"cmdOpen"_s, u"פתח"_s, u"refresh"_s);
    connect(reopen_, &QPushButton::clicked, groups_, &GroupsPanel::reopen);
    addReports();
    arrangeActions({{u"cmdTransferMoney"_s},
                    {u"chkShowGraphs"_s},
                    {u"chkShowIncomeAndExpenseCols"_s},
                    {u"cmdLoadfrmBankReportMainRotated"_s, u"cmdPrintPreview"_s},
                    {u"cmdExport"_s, u"cmdOpenAsPekova"_s},
                    {u"cmdClose"_s}});

    connect(groups_, &GroupsPanel::openGroupChanged, this, &BankReportWindow::showOpenGroup);
    connect(groups_, &GroupsPanel::groupChosen, this, [this] {
        // Only a page with the currency selector gives up its currency; the rotated view has no selector that could
        // bring it back.
        if (shown_ && !layout_.isRotated) {
            reportCurrency_.reset();
            rates_.expire();
        }
    });
    // Both graphs are drawn again when the pointer leaves a tip, which takes the other graph's tip away too.
    connect(&chart(0), &ChartView::tipLeft, &chart(1), &ChartView::hideTip);
    connect(&chart(1), &ChartView::tipLeft, &chart(0), &ChartView::hideTip);
    connect(&page(), &PageView::clicked, this,
            [this](const QString& id) { guarded(services_.prompts, [&] { cellEventHandler(id); }); });
    connect(&commands_, &GroupCommands::reportRequested, this, [this](ReportId report) {
        // Under a dialog, another command is not over yet.
        if (shown_ && QApplication::activeModalWidget() == this)
            guarded(services_.prompts, [&] { showGroupReport(report); });
    });
    // The task pane waits for the report that it started, and the page follows what was changed in it.
    connect(&commands_, &GroupCommands::reportAnswered, this, [this](bool hasChanged) {
        tasks().setEnabled(true);
        if (hasChanged && shown_)
            guarded(services_.prompts, [&] { rebuild(); });
    });
    connect(&commands_, &GroupCommands::reportEnded, this, [this] { tasks().setEnabled(true); });
}

TaskpaneButton* BankReportWindow::addCommand(QHBoxLayout* row, const QString& name, const QString& caption,
                                             const QString& glyph, const std::function<void()>& action)
{
    auto* button = new TaskpaneButton(name, caption, glyph, TaskpaneButton::Variant::Black);
    row->addWidget(button, 1);
    connect(button, &QPushButton::clicked, this, [this, action] { guarded(services_.prompts, action); });
    reportButtons_.push_back(button);
    return button;
}

void BankReportWindow::addViewCommands()
{
    columnsButton_ = addCommand(addActionRow(), u"chkShowIncomeAndExpenseCols"_s, u"הצג טורי הכנסה והוצאה"_s,
                                u"view_column"_s, [this] {
                                    layout_.showsIncomeAndExpense = !layout_.showsIncomeAndExpense;
                                    showPage(Scroll::Keep);
                                });
    columnsButton_->setDownCaption(u"הסתר טורי הכנסה והוצאה"_s);

    QHBoxLayout* row = addActionRow();
    addCommand(row, u"cmdLoadfrmBankReportMainRotated"_s, u"סובב תצוגה"_s, u"screen_rotation"_s, [this] {
        const Trace trace("cmdLoadfrmBankReportMainRotated_Click");
        trace.write(layout_.isRotated ? u"going to load frmBankReportMain"_s
                                      : u"going to load frmBankReportMainRotated"_s);
        const BalanceLayout shownLayout = layout_;
        layout_.isRotated = !layout_.isRotated;
        // Each view starts with every column and its graph pane closed, as a window just opened, and with the dates of
        // the report on show in its boxes.
        layout_.showsIncomeAndExpense = true;
        rangeBoxes_->setRange(range_);
        // The way back shows the group as choosing it does, and so asks again for a password that it has.
        if (!layout_.isRotated) {
            graphsButton().setChecked(false);
            return groups_->reenter();
        }
        takeRotatedFactors();
        try {
            showView(Scroll::ToStart);
            graphsButton().setChecked(false);
        } catch (const Failure&) {
            // The page on show keeps its own view.
            layout_ = shownLayout;
            throw;
        }
    });
    addCommand(row, u"cmdOpenAsPekova"_s, u"פתח כפקובה"_s, u"open_in_new"_s, [this] {
        layout_.isRotated ? commands_.openReadOnlyLedger(*working_) : commands_.openAsPekova(*working_);
    });
    addCommand(addActionRow(), u"cmdTransferMoney"_s, u"העבר מחשבון לחשבון"_s, u"swap_horiz"_s, [this] {
        const Trace trace("cmdTransferMoney_Click");
        if (showTransferDialog(this, services_, own_))
            rebuild();
    });
}

void BankReportWindow::addRange()
{
    tasks().addHeading(u"טווח תאריכים :"_s);
    rangeBoxes_->setRange(range_);
    tasks().column()->addWidget(rangeBoxes_);
    TaskpaneButton* show = tasks().addButton(u"cmdShow"_s, u"הצג"_s, {}, TaskpaneButton::Variant::Blue);
    reportButtons_.push_back(show);
    connect(show, &QPushButton::clicked, this, &BankReportWindow::showTypedRange);
    connect(rangeBoxes_, &DateRangeBoxes::entered, show, &QPushButton::click);
    rangeBoxes_->takeEnterOnlyWhileEnabled(*show);
}

void BankReportWindow::addReports()
{
    // The reports and the actions are the groups that the mouse brings down over the open graphs.
    setLowerGroups(tasks().addHeading(u"דוחות"_s));
    const auto add = [&](QHBoxLayout* row, const QString& name, const QString& caption, const QString& glyph,
                         ReportId report, const char* procedure) {
        addCommand(row, name, caption, glyph, [this, report, procedure] {
            const Trace trace(procedure);
            showGroupReport(report);
        });
    };
    QHBoxLayout* row = addTaskRow();
    add(row, u"cmdDayReport"_s, u"סיכום יומי"_s, u"today"_s, ReportId::Day, "cmdDayReport_Click");
    add(row, u"cmdWeekReport"_s, u"סיכום שבועי"_s, u"date_range"_s, ReportId::Week, "cmdWeekReport_Click");
    row = addTaskRow();
    add(row, u"cmdMonthReport"_s, u"סיכום חודשי"_s, u"calendar_today"_s, ReportId::Month, "cmdMonthReport_Click");
    add(row, u"cmdGizbaryReport"_s, u"דו\"ח גזברי"_s, u"assessment"_s, ReportId::Treasurer, "cmdGizbaryReport_Click");
    dailyDetail_ = addCommand(addTaskRow(), u"cmdDailyDetailReport"_s, u"דו\"ח יומי מפורט"_s, u"list_alt"_s,
                              [this] { commands_.printDailyDetail(*working_, range_); });
}

void BankReportWindow::showOpenGroup()
{
    shown_.reset();
    // Every group that is shown starts with its income and expense columns.
    layout_.showsIncomeAndExpense = true;
    if (layout_.isRotated)
        takeRotatedFactors();
    if (const FileGroup* group = groups_->openGroup(); group && !group->files.empty()) {
        guarded(services_.prompts,
                [&] { purpose_ == Purpose::Treasurer ? handOverToTreasurer() : doReport(range_, Scroll::ToStart); });
        // Each group that is shown says once how many of its lines hold an amount that is no number.
        if (shown_ && working_)
            tellOfUnreadAmounts(services_.prompts, countUnreadAmounts(working_->file()));
    }
    if (!shown_) {
        page().setPage(initialBankReportPage());
        graphsButton().setChecked(false);
        enableReportButtons();
    }
}

void BankReportWindow::handOverToTreasurer()
{
    purpose_ = Purpose::Balances;
    working_.reset();
    working_.emplace(services_, OpenGroup::open(services_, {groups_->openGroup()->files}), PeriodType::Day,
                     ringSteps(this));
    // Unseen, the window waits for the treasurer's answer, and so does the ledger that opened it.
    QEventLoop wait;
    bool hasChanged = false;
    connect(&commands_, &GroupCommands::reportAnswered, &wait, [&](bool changed) {
        hasChanged = changed;
        wait.quit();
    });
    connect(&commands_, &GroupCommands::reportEnded, &wait, &QEventLoop::quit);
    commands_.startTreasurerAlone(*working_, !own_.file);
    {
        QWidget* ledger = parentWidget();
        if (ledger)
            ledger->setEnabled(false);
        wait.exec();
        if (ledger)
            ledger->setEnabled(true);
    }
    // Only a change brings the balances on show; a ledger that is open shows the change itself.
    isDone_ = !hasChanged || own_.file;
    isDone_ ? reject() : doReport(range_, Scroll::ToStart);
}

void BankReportWindow::showTypedRange()
{
    if (const auto range = rangeBoxes_->requireRange())
        guarded(services_.prompts, [&] { doReport(*range, Scroll::ToStart); });
}

void BankReportWindow::doReport(DateRange range, Scroll scroll)
{
    // The pointer waits until the new figures are on show, also over what the reading of the files has to say.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QScopeGuard restore([] { QApplication::restoreOverrideCursor(); });
    std::vector<GroupFile> files = groups_->openGroup()->files;
    for (size_t position = 0; position < files.size(); ++position)
        files[position].factor = factorInView(position);
    OpenGroup group = [&] {
        try {
            return OpenGroup::open(services_, {std::move(files), reportCurrency_});
        } catch (const NothingToShow& nothing) {
            // The rotated view says so in a box that reads from left to right.
            if (layout_.isRotated)
                throw NothingToShow(nothing.message(), true);
            throw;
        }
    }();
    group.merged.isGroupMode = !layout_.isRotated;
    DailyBalances balances = DailyBalances::compute(group, range.from, range.to);
    working_.reset();
    working_.emplace(services_, group, PeriodType::Day, ringSteps(this));
    shown_ = Shown{std::move(balances), group.positionsInGroup};
    commands_.reportShown();
    range_ = range;
    showPage(scroll);
    refreshCharts();
}

void BankReportWindow::showPage(Scroll scroll)
{
    page().setPage(balancePage(balancesOfView(), layout_), scroll);
    enableReportButtons();
}

void BankReportWindow::enableReportButtons()
{
    setHasReport(shown_.has_value());
    for (QWidget* button : reportButtons_)
        button->setEnabled(shown_.has_value());
    // Pressed from the start, also while there is no report to show.
    columnsButton_->setChecked(layout_.showsIncomeAndExpense);
    reopen_->setVisible(layout_.isRotated);
    // The rotated view shows nothing of a group whose password was not given, its files neither.
    groups_->setListsLockedFiles(!layout_.isRotated);
    // The rotated view keeps the chosen group, and the factors that its own dialog gave, when that group is clicked;
    // its "פתח" asks again for a password that was not given.
    groups_->setRechoosesChosenGroup(!layout_.isRotated);
    // Nor does it ask again for the password of a group that its group dialog has just saved.
    groups_->setAsksPasswordAfterSave(!layout_.isRotated);
    // The rotated view has no daily detail report.
    dailyDetail_->setVisible(!layout_.isRotated);
    dailyDetail_->setEnabled(shown_.has_value());
}

DailyBalances BankReportWindow::balancesOfView() const
{
    return layout_.isRotated ? shown_->balances.rounded() : shown_->balances;
}

void BankReportWindow::takeRotatedFactors()
{
    rotatedFactors_.clear();
    if (const FileGroup* group = groups_->openGroup()) {
        for (const GroupFile& file : group->files)
            rotatedFactors_.push_back(rotatedFactor(file.factor));
    }
}

double BankReportWindow::factorInView(size_t position) const
{
    if (layout_.isRotated && position < rotatedFactors_.size())
        return rotatedFactors_[position];
    return groups_->openGroup()->files.at(position).factor;
}

void BankReportWindow::showView(Scroll scroll)
{
    const MergedAccounts& merged = shown_->balances.merged;
    for (size_t account = 0; account < merged.accounts.size(); ++account) {
        if (merged.accounts[account].factor != factorInView(shown_->positionsInGroup[account]))
            return doReport(range_, scroll);
    }
    showPage(scroll);
}

void BankReportWindow::showGroupReport(ReportId report)
{
    tasks().setEnabled(true);
    commands_.startReport(report, *working_, range_, layout_.isRotated ? QString() : groups_->reportedName());
    tasks().setEnabled(false);
}

void BankReportWindow::cellEventHandler(const QString& id)
{
    if (id.isEmpty())
        return;
    if (!shown_)
        return groups_->addGroup();
    if (id.startsWith(currencyClick))
        return chooseCurrency(id.sliced(currencyClick.size()).toInt());
    const QStringList fields = id.split(u' ');
    if (fields.size() != 2 && fields.size() != 3)
        return tellMisshapenClick(services_.prompts);
    // A click may still come from the page that the last report replaced.
    const size_t account = fields.last().toUInt();
    if (account >= shown_->balances.accountCount())
        return;
    if (id.startsWith(conversionClick))
        showConversionDialog(account);
    else if (fields.size() == 3 && fields[1].toInt() < shown_->balances.dayCount())
        openCell(DayColumn(fields[0].toInt()), fields[1].toInt(), account);
}

void BankReportWindow::chooseCurrency(int number)
{
    // The rates are brought up to date at the first choice of all, no conversion among them.
    const bool isUpdated = rates_.update(this);
    const bool hasRates = number >= 0 && (isUpdated || !rates_.rates().isEmpty());
    reportCurrency_ = hasRates ? std::optional(Currency(number)) : std::nullopt;
    layout_.selectorIsReset = !isUpdated;
    rebuild();
    layout_.selectorIsReset = false;
}

void BankReportWindow::showConversionDialog(size_t account)
{
    const size_t position = shown_->positionsInGroup[account];
    ConvertDialog::Trial fits;
    if (layout_.isRotated)
        fits = [this, account](double factor) { return shown_->balances.fitsRotated(account, factor); };
    if (const auto factor = ConvertDialog::choose(this, services_, factorInView(position), fits)) {
        groups_->openGroup()->files.at(position).factor = *factor;
        if (layout_.isRotated)
            rotatedFactors_.at(position) = *factor;
        rebuild();
    }
}

void BankReportWindow::openCell(DayColumn column, int day, size_t account)
{
    const DailyBalances balances = balancesOfView();
    const MergedAccount& member = balances.merged.accounts[account];
    const bool isZero = toAgorot(balances.series[account][day].amount(column)) == 0;
    if (isZero && (layout_.isRotated || column < DayColumn::Balance)) {
        const bool isConverted = member.factor != 0 || reportCurrency_.value_or(member.currency) != member.currency;
        if (isConverted && !layout_.isRotated)
            services_.prompts.warn(u"לא ניתן להוסיף שורה במצב המרה"_s);
        else if (showAddLineDialog(this, services_, member.path, own_))
            rebuild();
        return;
    }
    using Style = ReportLines::Style;
    const Style style = column == DayColumn::Income    ? Style::DayIncomes
                        : column == DayColumn::Expense ? Style::DayExpenses
                                                       : Style::DayLines;
    MergedAccounts lines = balances.merged;
    // The lines take the group's factor to four decimals, also where the rotated view multiplies by a whole number.
    const double factor =
        layout_.isRotated ? groups_->openGroup()->files.at(shown_->positionsInGroup[account]).factor : member.factor;
    lines.accounts[account].factor = drillDownFactor(factor);
    commands_.linesOpenedWithoutTellingLists();
    // The page follows each change, also while the lines are still open over it.
    if (showAccountLines(this, services_, own_, lines, account, {.style = style, .from = range_.from.addDays(day)},
                         [this] { rebuild(); }))
        rebuild();
}

void BankReportWindow::updateCharts(ChartView::Appearance appearance)
{
    chart(0).setChart(totalBalanceChart(shown_->balances), appearance);
    chart(1).setChart(separateBalancesChart(shown_->balances), appearance);
}

void BankReportWindow::exportReport()
{
    const DailyBalances balances = balancesOfView();
    const QString dates = u"%1 עד %2"_s.arg(formatDate(range_.from), formatDate(range_.to)).replace(u'/', u'.');
    const SheetRoad road = usePekovaLoaderForExcel(services_.settings) ? SheetRoad::ExportProgram : SheetRoad::Here;
    exportWithPage(
        balanceSheet(balances, layout_, road), mergedTitles(balances.merged) + u" - דוח איחוד בנקים מ- "_s + dates,
        [&](const QString& pagePath) { return balanceFilePage(balances, layout_, saveChartFiles(pagePath)); });
}

QStringList BankReportWindow::saveChartFiles(const QString& pagePath)
{
    // As a saved page keeps them: bitmaps in a folder beside it, named after it.
    if (!graphsButton().isChecked())
        updateCharts(ChartView::Appearance::AtOnce);
    const QString folderName = QFileInfo(pagePath).completeBaseName() + u"_files"_s;
    const QDir folder(QFileInfo(pagePath).dir().filePath(folderName));
    if (!folder.mkpath(u"."_s))
        throw Failure(u"לא ניתן ליצור את התיקייה: "_s + shownPath(folder.path()));
    QStringList sources;
    for (const auto& [index, name] : {std::pair{0, u"totalGraph.bmp"_s}, {1, u"separateGraphs.bmp"_s}}) {
        QBuffer bitmap;
        chart(index).chart()->toImage(printedChartSize, 1).save(&bitmap, "BMP");
        replaceFile(folder.filePath(name), bitmap.data());
        sources << folderName + u'/' + name;
    }
    return sources;
}

void BankReportWindow::printReport()
{
    PageSetup setup = landscapeSetup(services_.settings);
    if (!layout_.isRotated)
        return printPage(this, services_, balancePrintPage(balancesOfView(), layout_, chartPictures()), setup);

    // The rotated view asks for its printer first, and prints its last sheet first.
    // The printer chosen stays the current one for later prints of the process.
    QString& current = services_.settings.reportPrinter;
    if (current.isEmpty())
        current = QPrinterInfo::defaultPrinterName();
    const auto printer = PrintDialog::choose(this, QPrinterInfo::availablePrinterNames(), current);
    if (!printer)
        return;
    if (!printer->isEmpty())
        current = *printer;
    setup.printsLastPageFirst = true;
    // Its sheets carry their number alone.
    setup.footerNamesProgram = false;
    printPage(this, services_, balancePrintPage(balancesOfView(), layout_, {}), setup, current);
}

} // namespace pekova
