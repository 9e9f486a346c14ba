#pragma once

#include "charts/ui/ChartView.h"
#include "core/Services.h"
#include "reports/ReportTable.h"
#include "widgets/PageView.h"

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace pekova {

class DataFile;
struct ExportJob;
class TaskPane;
class TaskpaneButton;

/// The frame of every report: a task pane that folds away, the page, and a pane of two charts that slides up under it.
/// A report adds its own controls to the task pane, over the frame's actions, and answers the three virtual functions.
class ReportWindow : public QDialog {
    Q_OBJECT

public:
    /// Shows it maximised and modal, until it is closed.
    void run();

protected:
    ReportWindow(QWidget* parent, Services services, const QString& name, const QString& title);

    /// Fills both charts. Only called while they are seen, or for a print.
    virtual void updateCharts(ChartView::Appearance appearance) = 0;
    // What these two throw is shown to the user.
    virtual void exportReport() = 0;
    virtual void printReport() = 0;

    TaskPane& tasks() const { return *tasks_; }
    /// How far the task pane, shown or folded, stands in from the window's right edge.
    void setTaskPaneGap(int pixels);
    /// A row of the task pane, for controls that stand side by side.
    QHBoxLayout* addTaskRow();
    /// A button beside the arrow that folds the task pane, which does the same.
    void addHideTaskPaneButton();
    /// The group of actions, under the heading "פעולות", which stands lowest in the task pane.
    QVBoxLayout& actions() const { return *actions_; }
    /// A row of that group.
    QHBoxLayout* addActionRow();
    /// Lays the actions out again, row by row, by their names; the frame's own among them, and every one of them.
    void arrangeActions(const std::vector<QStringList>& rows);
    PageView& page() const { return *page_; }
    /// 0 is the right one.
    ChartView& chart(int index) const { return *charts_.at(index); }
    TaskpaneButton& graphsButton() const { return *graphsButton_; }
    /// The task pane's graph button only shows whether the pane is open; the pane's handle opens and closes it.
    void letGraphsButtonOnlyShow() { graphsButtonOnlyShows_ = true; }
    /// The mouse on either chart, not only on the total one, takes the task pane back above the graphs.
    void letEveryChartTakeTheTaskPaneBack();

    /// Counts the lines of the file whose amount is no number, which the report counts as 0, for the window to say so
    /// as it opens.
    void countUnreadAmountsOf(const DataFile& file);

    /// Export, print and the charts are off until there is a report.
    void setHasReport(bool hasReport);
    /// Closes the graph pane, and keeps it closed, while a report has no charts; the next report that has them shows
    /// it again if it was open.
    void allowGraphs(bool areAllowed);
    void refreshCharts(ChartView::Appearance appearance = ChartView::Appearance::AtOnce);

    /// Shows the table's page, and brings the charts up to date: without `charts`, they grow when the page is written
    /// from its start and stand at once when it keeps its place.
    void showTable(const ReportTable& table, PageView::Scroll scroll,
                   std::optional<ChartView::Appearance> charts = std::nullopt);
    /// Saves the workbook. Where the desktop cannot open workbooks, the table is saved and opened as a page instead.
    void exportTable(const ReportTable& table, ExportJob job, const QString& pageFileName);
    /// `writePage` is given the path of the page, beside which its pictures may go.
    void exportWithPage(ExportJob job, const QString& pageFileName,
                        const std::function<QString(const QString& pagePath)>& writePage);
    /// Adds the button that says whether prints carry the page's background colours. It starts as the user's options
    /// say, and lasts as long as the window.
    void addBackgroundsButton();
    /// The task pane's "test" box, which runs the report afresh whenever it is clicked.
    void addTestBox(const std::function<void()>& runAfresh);
    /// Under the graphs button, pressed: the report shows its credit rows until it is released.
    TaskpaneButton* addCreditButton();
    /// In landscape, and with the charts when the user's options say so.
    void printTable(const ReportTable& table);
    /// The charts as data: addresses; none when the options leave them out of prints.
    QStringList chartPictures();
    /// The same, whatever the options say.
    QStringList allChartPictures();

    /// Escape and Enter belong to the fields: neither closes a report.
    void keyPressEvent(QKeyEvent* event) override;
    /// The mouse on the lower groups of the task pane stretches it over the open graphs; on the total graph, back.
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// The heading of the task pane's groups that the mouse brings down over the open graphs, with those under it:
    /// the actions' unless said.
    void setLowerGroups(QWidget* heading) { lowerGroups_ = heading; }
    /// The graphs, opened by any of their controls, take the task pane back above them; unless said, only their strip
    /// does.
    void letOpeningGraphsTakeTheTaskPaneBack() { openingGraphsTakesTaskPaneBack_ = true; }
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    /// The window was laid out again: resized, its task pane folded, unfolded or stretched, or its graphs slid.
    virtual void laidOut() {}

    Services services_;

private:
    void addActions();
    QWidget* makeFoldedTaskPane();
    void addGraphPane();
    void slideGraphPane(bool opens);
    void stretchTaskPane(bool stretches);
    /// Shows the task pane, or its folded strip in its place.
    void placeTaskPane(bool shows);
    bool isOnLowerGroups(QObject* watched, QPoint at) const;

    TaskPane* tasks_;
    QSpacerItem* taskPaneGap_;
    int shownTaskPaneGap_ = 0;
    QWidget* foldedTaskPane_ = nullptr;
    QHBoxLayout* hideRow_ = nullptr;
    QScrollArea* taskArea_ = nullptr;
    QVBoxLayout* pageColumn_ = nullptr;
    QVBoxLayout* windowColumn_ = nullptr;
    QLabel* actionsHeading_ = nullptr;
    QWidget* lowerGroups_ = nullptr;
    bool openingGraphsTakesTaskPaneBack_ = false;
    QVBoxLayout* actions_ = nullptr;
    /// The actions and the logo beneath them, lowest in the pane.
    QVBoxLayout* footer_ = nullptr;
    QLabel* logo_ = nullptr;
    PageView* page_;
    QWidget* graphPane_ = nullptr;
    std::array<ChartView*, 2> charts_{};
    TaskpaneButton* graphsButton_ = nullptr;
    bool graphsButtonOnlyShows_ = false;
    bool hasReport_ = false;
    TaskpaneButton* backgroundsButton_ = nullptr;
    std::vector<QWidget*> reportActions_;
    QVariantAnimation slide_;
    qsizetype unreadAmounts_ = 0;
};

/// Shows the table in a page that may be showing an earlier state of it.
void showTableIn(PageView& page, const ReportTable& table, PageView::Scroll scroll);

} // namespace pekova
