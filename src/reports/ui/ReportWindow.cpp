#include "reports/ui/ReportWindow.h"

#include "core/DataFile.h"
#include "core/Prompts.h"
#include "ledger/UnreadAmounts.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "printing/PrintOptions.h"
#include "printing/ui/Printing.h"
#include "reports/ReportPage.h"
#include "reports/ReportSheet.h"
#include "widgets/Fields.h"
#include "widgets/Icons.h"
#include "widgets/ScreenFit.h"
#include "widgets/TaskPane.h"
#include "workbook/ui/SheetExport.h"

#include <QtWidgets>

namespace pekova {
namespace {

constexpr int taskPaneWidth = 300;
constexpr int graphPaneHeight = 300;
constexpr int slideMilliseconds = 140;
constexpr int taskPaneGap = 8;
constexpr int foldedTaskPaneWidth = 17;
/// The ordinary buttons that open and close the panes, 765 by 375 twips.
constexpr QSize paneButtonSize(51, 25);
constexpr int foldedTaskPaneGap = 10;
constexpr int pageGap = 5;
constexpr int graphStripHeight = 21;

template <typename Layout>
Layout* tightLayout(QWidget* owner = nullptr)
{
    auto* layout = owner ? new Layout(owner) : new Layout;
    layout->setContentsMargins({});
    layout->setSpacing(0);
    return layout;
}

/// A small picture that acts as a button: the panes fold and open by these.
QPushButton* makePaneArrow(const QString& name, const QString& glyph, const QString& tip, QSize size)
{
    QPushButton* arrow = makeButton(name, {}, glyph);
    theme::setLook(arrow, "paneArrow");
    arrow->setToolTip(tip);
    arrow->setFixedSize(size);
    return arrow;
}

/// The bar of a folded pane, which names what lies folded there.
QLabel* makePaneBar(const QString& name, const QString& caption, QSize size)
{
    QLabel* bar = makeLabel(caption, "paneBar");
    bar->setObjectName(name);
    bar->setAlignment(Qt::AlignCenter);
    bar->setFixedSize(size);
    return bar;
}

} // namespace

void showTableIn(PageView& page, const ReportTable& table, PageView::Scroll scroll)
{
    // Back is another table, which needs a page of its own.
    if (scroll == PageView::Scroll::Keep && page.isReady())
        page.setContent(reportBodyId, reportBody(table));
    else
        page.setPage(reportPage(table), scroll);
}

ReportWindow::ReportWindow(QWidget* parent, Services services, const QString& name, const QString& title)
    : QDialog(parent, Qt::Window), services_(services), tasks_(new TaskPane(u"frameTaskpane"_s)),
      page_(new PageView(u"wbReport"_s))
{
    setObjectName(name);
    setWindowTitle(title);
    // Its size when the user restores it from maximised.
    resize(fittingSize(*this, {1280, 720}));
    tasks_->setFixedWidth(taskPaneWidth);
    page_->setFocusPolicy(Qt::NoFocus);

    // The task pane ends above the open graph pane, which spans the window, and shows what of it fits; it reaches
    // down over the graphs while the mouse is on its lower groups.
    taskArea_ = new QScrollArea;
    taskArea_->setFrameShape(QFrame::NoFrame);
    taskArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    taskArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    taskArea_->setWidgetResizable(true);
    taskArea_->setFixedWidth(taskPaneWidth);
    taskArea_->setMinimumHeight(0);
    taskArea_->setWidget(tasks_);
    tasks_->setMouseTracking(true);
    tasks_->installEventFilter(this);
    taskArea_->viewport()->installEventFilter(this);

    pageColumn_ = tightLayout<QVBoxLayout>();
    pageColumn_->addWidget(page_, 1);
    auto* row = tightLayout<QHBoxLayout>();
    // The task pane stands a little in from the window's right edge.
    shownTaskPaneGap_ = taskPaneGap;
    taskPaneGap_ = new QSpacerItem(taskPaneGap, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    row->addSpacerItem(taskPaneGap_);
    row->addWidget(taskArea_);
    row->addWidget(makeFoldedTaskPane());
    // The page ends a little short of the task pane, shown or folded.
    row->addSpacing(pageGap);
    row->addLayout(pageColumn_, 1);
    windowColumn_ = tightLayout<QVBoxLayout>(this);
    windowColumn_->addLayout(row, 1);
    addActions();
    addGraphPane();
    setHasReport(false);
}

void ReportWindow::run()
{
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        // Tab runs over the date boxes and the list, and a click does not make a half-typed date complain.
        button->setFocusPolicy(Qt::NoFocus);
    }
    setWindowState(Qt::WindowMaximized);
    tellOfUnreadAmounts(services_.prompts, unreadAmounts_);
    exec();
}

void ReportWindow::countUnreadAmountsOf(const DataFile& file)
{
    unreadAmounts_ = countUnreadAmounts(file);
}

void ReportWindow::setTaskPaneGap(int pixels)
{
    shownTaskPaneGap_ = pixels;
    placeTaskPane(taskArea_->isVisibleTo(this));
}

void ReportWindow::placeTaskPane(bool shows)
{
    // Folded, its strip stands a little further in than the pane does.
    taskArea_->setVisible(shows);
    foldedTaskPane_->setVisible(!shows);
    taskPaneGap_->changeSize(shows ? shownTaskPaneGap_ : foldedTaskPaneGap, 0, QSizePolicy::Fixed,
                             QSizePolicy::Minimum);
    layout()->invalidate();
    laidOut();
}

QHBoxLayout* ReportWindow::addTaskRow()
{
    auto* row = new QHBoxLayout;
    row->setSpacing(3);
    tasks_->column()->addLayout(row);
    return row;
}

QWidget* ReportWindow::makeFoldedTaskPane()
{
    // A strip of the task pane's height: its arrow, its button and its bar. It is as wide as the button, since the
    // strip's own 255 twips would cut the button's caption.
    auto* folded = foldedTaskPane_ = named<QFrame>(u"frameMinimizedTaskpane"_s);
    theme::setLook(folded, "foldedPane");
    folded->setParent(this);
    folded->setFixedWidth(paneButtonSize.width());
    auto* column = tightLayout<QVBoxLayout>(folded);
    column->setContentsMargins(0, 2, 0, 0);
    QPushButton* arrow = makePaneArrow(u"picShowTaskpane"_s, u"chevron_left"_s, u"<< הצג"_s, {15, 13});
    column->addWidget(arrow, 0, Qt::AlignLeading);
    column->addSpacing(3);
    QPushButton* show = makeButton(u"cmdShowTaskpane"_s, u"<< הצג"_s);
    theme::setLook(show, "handle");
    column->addWidget(show);
    column->addSpacing(3);
    column->addWidget(makePaneBar(u"picTaskpaneBar"_s, {}, {foldedTaskPaneWidth, 109}), 0, Qt::AlignLeading);
    column->addStretch();
    folded->hide();

    QPushButton* hide = makePaneArrow(u"picHideTaskpane"_s, u"chevron_right"_s, u"הסתר >>"_s, {12, 13});
    hideRow_ = addTaskRow();
    hideRow_->addStretch();
    hideRow_->addWidget(hide, 0, Qt::AlignTop);
    for (QPushButton* button : {arrow, show})
        connect(button, &QPushButton::clicked, this, [this] { placeTaskPane(true); });
    connect(hide, &QPushButton::clicked, this, [this] { placeTaskPane(false); });
    return folded;
}

void ReportWindow::addHideTaskPaneButton()
{
    QPushButton* hide = makeButton(u"cmdHideTaskPane"_s, u"הסתר >>"_s);
    theme::setLook(hide, "handle");
    hideRow_->insertWidget(1, hide, 0, Qt::AlignTop);
    connect(hide, &QPushButton::clicked, this, [this] { placeTaskPane(false); });
}

QHBoxLayout* ReportWindow::addActionRow()
{
    auto* row = new QHBoxLayout;
    row->setSpacing(3);
    actions_->addLayout(row);
    return row;
}

void ReportWindow::arrangeActions(const std::vector<QStringList>& rows)
{
    // The heading stays; the rows go, but not the buttons in them.
    while (actions_->count() > 1)
        delete actions_->takeAt(1);
    for (const QStringList& names : rows) {
        QHBoxLayout* row = addActionRow();
        for (const QString& name : names)
            row->addWidget(findChild<QWidget*>(name), 1);
    }
}

void ReportWindow::addActions()
{
    actions_ = new QVBoxLayout;
    actions_->setContentsMargins({});
    actions_->setSpacing(tasks_->column()->spacing());
    actionsHeading_ = makeLabel(u"פעולות"_s, "paneHeading");
    actions_->addWidget(actionsHeading_);
    // Under the actions the logo closes the pane, 52 pixels above its bottom edge.
    footer_ = new QVBoxLayout;
    footer_->setContentsMargins({});
    footer_->setSpacing(tasks_->column()->spacing());
    footer_->addLayout(actions_);
    auto* logo = logo_ = new QLabel;
    logo->setObjectName(u"picTaskpaneLogo"_s);
    // A pane too short for it shows no logo rather than a part of one, and keeps its groups where they stand.
    QSizePolicy keepsItsPlace = logo->sizePolicy();
    keepsItsPlace.setRetainSizeWhenHidden(true);
    logo->setSizePolicy(keepsItsPlace);
    logo->setPixmap(applicationIcon().pixmap(48));
    logo->setAlignment(Qt::AlignCenter);
    logo->setFixedSize(190, 59);
    footer_->addWidget(logo, 0, Qt::AlignHCenter);
    footer_->addSpacing(52 - tasks_->column()->contentsMargins().bottom());
    tasks_->column()->addLayout(footer_);
    QHBoxLayout* row = addActionRow();
    const auto add = [&](const QString& name, const QString& caption, const QString& glyph, auto action) {
        auto* button = new TaskpaneButton(name, caption, glyph, TaskpaneButton::Variant::Black);
        row->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, action] { guarded(services_.prompts, action); });
        return button;
    };
    reportActions_.push_back(add(u"cmdExport"_s, u"יצא לקובץ"_s, u"file_download"_s, [this] { exportReport(); }));
    reportActions_.push_back(add(u"cmdPrintPreview"_s, u"הדפס"_s, u"print"_s, [this] { printReport(); }));
    add(u"cmdClose"_s, u"יציאה"_s, u"logout"_s, [this] { close(); });

    graphsButton_ =
        new TaskpaneButton(u"chkShowGraphs"_s, u"הצג תרשימי יתרה"_s, u"bar_chart"_s, TaskpaneButton::Variant::Black);
    actions_->addWidget(graphsButton_);
    graphsButton_->setDownCaption(u"הסתר תרשימי יתרה"_s);
    connect(graphsButton_, &QPushButton::toggled, this, &ReportWindow::slideGraphPane);
}

void ReportWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    laidOut();
}

void ReportWindow::showEvent(QShowEvent* event)
{
    // The report's own controls came after the frame's; its actions stand lowest, under them.
    QVBoxLayout* column = tasks_->column();
    if (column->indexOf(footer_) != column->count() - 1) {
        column->removeItem(footer_);
        column->addLayout(footer_);
    }
    // The mouse coming onto any control of the lower groups counts as well.
    for (QWidget* control : tasks_->findChildren<QWidget*>())
        control->installEventFilter(this);
    QDialog::showEvent(event);
}

void ReportWindow::addGraphPane()
{
    QVBoxLayout* column = pageColumn_;
    // Closed, the pane leaves only its handle; open, it is closed from its own bar, and the handle waits for its end.
    QPushButton* handle = makeButton(u"cmdShowGraphpane"_s, u"^"_s);
    theme::setLook(handle, "handle");
    column->addWidget(handle);
    column->setAlignment(handle, Qt::AlignHCenter);
    // The pane's own controls work also where the task pane's button only shows whether it is open.
    connect(handle, &QPushButton::clicked, this, [this] {
        // A report without charts keeps the pane closed, whichever button asks, and so does a window without a report.
        if (graphsButton_->applies() && hasReport_)
            graphsButton_->toggle();
    });
    connect(graphsButton_, &QPushButton::toggled, handle, [handle](bool isOpen) {
        if (isOpen)
            handle->hide();
    });

    graphPane_ = named<QWidget>(u"frameGraphpane"_s);
    auto* pane = new QVBoxLayout(graphPane_);
    pane->setContentsMargins({});
    pane->setSpacing(0);
    QPushButton* hide = makeButton(u"picHideGraphpane"_s, {}, u"expand_more"_s);
    theme::setLook(hide, "paneArrow");
    hide->setFixedSize(13, 12);
    hide->setToolTip(u"הסתר תרשימים"_s);
    connect(hide, &QPushButton::clicked, graphsButton_, &QPushButton::toggle);
    pane->addWidget(hide, 0, Qt::AlignHCenter);
    auto* row = new QHBoxLayout;
    pane->addLayout(row, 1);
    for (size_t index = 0; index < charts_.size(); ++index) {
        charts_[index] = named<ChartView>(u"picChart%1"_s.arg(index));
        row->addWidget(charts_[index], 1);
    }
    windowColumn_->addWidget(graphPane_);
    graphPane_->setFixedHeight(0);
    graphPane_->hide();
    // The mouse on the total graph takes the task pane back above the graphs.
    charts_[0]->setMouseTracking(true);
    charts_[0]->installEventFilter(this);

    // Closed, the pane leaves a strip of 315 twips along the window's foot, whose arrow opens it while it may open.
    auto* strip = named<QFrame>(u"frameMinimizedGraphpane"_s);
    theme::setLook(strip, "foldedPane");
    strip->setFixedHeight(graphStripHeight);
    auto* stripRow = tightLayout<QHBoxLayout>(strip);
    stripRow->setContentsMargins(3, 0, 0, 0);
    QPushButton* show = makePaneArrow(u"picShowGraphpane"_s, u"expand_less"_s, u"הצג תרשימים"_s, {14, 13});
    stripRow->addWidget(show, 0, Qt::AlignVCenter);
    stripRow->addSpacing(3);
    stripRow->addWidget(makePaneBar(u"picGraphpaneBar"_s, u"תרשימי יתרה"_s, {109, 18}), 0, Qt::AlignTop);
    stripRow->addStretch();
    connect(show, &QPushButton::clicked, this, [this] {
        if (graphsButton_->isEnabled() && !graphsButton_->isChecked()) {
            stretchTaskPane(false);
            graphsButton_->toggle();
        }
    });
    windowColumn_->addWidget(strip);

    slide_.setDuration(slideMilliseconds);
    connect(&slide_, &QVariantAnimation::finished, this, [this] { laidOut(); });
    connect(&slide_, &QVariantAnimation::valueChanged, this, [this, handle, strip](const QVariant& height) {
        graphPane_->setFixedHeight(height.toInt());
        graphPane_->setVisible(height.toInt() > 0);
        handle->setVisible(height.toInt() == 0 && !graphsButton_->isChecked());
        strip->setVisible(height.toInt() == 0);
    });
}

void ReportWindow::letEveryChartTakeTheTaskPaneBack()
{
    for (ChartView* view : charts_) {
        view->setMouseTracking(true);
        view->installEventFilter(this);
    }
}

void ReportWindow::stretchTaskPane(bool stretches)
{
    // The pane is stretched while the graphs stand in the page's column.
    if (stretches == (pageColumn_->indexOf(graphPane_) >= 0))
        return;
    // Stretched, the graphs give up the width of the task pane, which then reaches the window's foot.
    QBoxLayout* from = stretches ? windowColumn_ : pageColumn_;
    QBoxLayout* to = stretches ? pageColumn_ : windowColumn_;
    from->removeWidget(graphPane_);
    to->insertWidget(stretches ? to->count() : to->count() - 1, graphPane_);
    laidOut();
}

bool ReportWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The logo shows only where it stands whole, its 52 pixels below it, in what the pane shows.
    if (event->type() == QEvent::Resize && (watched == tasks_ || watched == taskArea_->viewport()))
        logo_->setVisible(tasks_->height() <= taskArea_->viewport()->height());
    std::optional<QPointF> at;
    if (event->type() == QEvent::MouseMove)
        at = static_cast<QMouseEvent*>(event)->position();
    if (event->type() == QEvent::Enter)
        at = static_cast<QEnterEvent*>(event)->position();
    if (at) {
        if (qobject_cast<ChartView*>(watched))
            stretchTaskPane(false);
        else if (graphPane_->isVisible() && isOnLowerGroups(watched, at->toPoint()))
            stretchTaskPane(true);
    }
    return QDialog::eventFilter(watched, event);
}

bool ReportWindow::isOnLowerGroups(QObject* watched, QPoint at) const
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != tasks_ && !tasks_->isAncestorOf(widget)))
        return false;
    const QWidget* heading = lowerGroups_ ? lowerGroups_ : actionsHeading_;
    return widget->mapTo(tasks_, at).y() >= heading->mapTo(tasks_, QPoint()).y();
}

void ReportWindow::slideGraphPane(bool opens)
{
    if (opens && openingGraphsTakesTaskPaneBack_)
        stretchTaskPane(false);
    refreshCharts();
    const int height = graphPane_->maximumHeight();
    slide_.stop();
    slide_.setKeyValues({{0, height}, {1, opens ? graphPaneHeight : 0}});
    slide_.start();
}

void ReportWindow::setHasReport(bool hasReport)
{
    hasReport_ = hasReport;
    for (QWidget* action : reportActions_)
        action->setEnabled(hasReport);
    graphsButton_->setEnabled(hasReport && graphsButton_->applies() && !graphsButtonOnlyShows_);
}

void ReportWindow::allowGraphs(bool areAllowed)
{
    // The pane closes with the charts, and opens again with them if it was open.
    graphsButton_->setApplies(areAllowed);
}

void ReportWindow::refreshCharts(ChartView::Appearance appearance)
{
    if (graphsButton_->isChecked())
        updateCharts(appearance);
}

void ReportWindow::showTable(const ReportTable& table, PageView::Scroll scroll,
                             std::optional<ChartView::Appearance> charts)
{
    showTableIn(*page_, table, scroll);
    setHasReport(true);
    refreshCharts(charts.value_or(scroll == PageView::Scroll::Keep ? ChartView::Appearance::AtOnce
                                                                   : ChartView::Appearance::Growing));
}

void ReportWindow::exportTable(const ReportTable& table, ExportJob job, const QString& pageFileName)
{
    exportWithPage(std::move(job), pageFileName, [&](const QString&) { return reportFilePage(table); });
}

void ReportWindow::exportWithPage(ExportJob job, const QString& pageFileName,
                                  const std::function<QString(const QString& pagePath)>& writePage)
{
    // Where no program shows workbooks, the page takes the workbook's place, without a word; the export program
    // speaks for itself.
    if (usePekovaLoaderForExcel(services_.settings) || !desktopLacksSpreadsheet())
        return void(exportSheet(this, services_, std::move(job)));
    const QString copy = reportExportPath(pageFileName, u".htm"_s);
    if (!assureFileIsClosed(copy, services_.prompts))
        return;
    try {
        replaceFile(copy, writePage(copy).toUtf8());
    } catch (const Failure&) {
        throw Failure(u"לא ניתן לשמור את הקובץ: "_s + shownPath(copy));
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(copy));
}

QStringList ReportWindow::chartPictures()
{
    return PrintOptions::load(services_.settings).mustPrintCharts ? allChartPictures() : QStringList();
}

QStringList ReportWindow::allChartPictures()
{
    // Charts on show are those of the report on show; drawn again, they would lose a hover box.
    if (!graphsButton_->isChecked())
        updateCharts(ChartView::Appearance::AtOnce);
    QStringList pictures;
    for (const ChartView* view : charts_) {
        if (view->chart())
            pictures << view->chart()->toDataUrl(printedChartSize);
    }
    return pictures;
}

void ReportWindow::addBackgroundsButton()
{
    backgroundsButton_ = new TaskpaneButton(u"chkPrintBGColors"_s, u"הדפס צבעי רקע"_s, u"format_color_fill"_s,
                                            TaskpaneButton::Variant::Black);
    backgroundsButton_->setDownCaption(u"אל תדפיס צבעי רקע"_s);
    backgroundsButton_->setChecked(PrintOptions::load(services_.settings).mustPrintBGColors);
    actions_->insertWidget(actions_->indexOf(graphsButton_), backgroundsButton_);
}

void ReportWindow::addTestBox(const std::function<void()>& runAfresh)
{
    auto* box = named<QCheckBox>(u"chkTest"_s, u"test"_s);
    tasks_->column()->addWidget(box);
    connect(box, &QCheckBox::clicked, this, [this, runAfresh] { guarded(services_.prompts, runAfresh); });
}

TaskpaneButton* ReportWindow::addCreditButton()
{
    auto* button =
        new TaskpaneButton(u"chkShowCredit"_s, u"הצג מסגרת אשראי"_s, u"credit_card"_s, TaskpaneButton::Variant::Black);
    button->setDownCaption(u"הסתר מסגרת אשראי"_s);
    button->setChecked(true);
    actions_->insertWidget(actions_->indexOf(graphsButton_) + 1, button);
    return button;
}

void ReportWindow::printTable(const ReportTable& table)
{
    PageSetup setup = landscapeSetup(services_.settings);
    if (backgroundsButton_)
        setup.printsBackgrounds = backgroundsButton_->isChecked();
    printPage(this, services_, reportPrintPage(table, chartPictures()), setup);
}

void ReportWindow::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
}

} // namespace pekova
