#pragma once

#include "reports/Periods.h"
#include "reports/ReportFile.h"
#include "reports/ui/CheckTree.h"
#include "reports/ui/ReportWindow.h"

#include <QButtonGroup>

namespace pekova {

class DateRangeBoxes;

/// A report whose columns are periods: its range, the date by which it counts lines, its list, and the clicks on its
/// sums. Everything that follows a run goes by the page on show, whatever the fields hold by then, but a run again
/// after a change to the file goes by the date whose button is pressed at that moment.
class PeriodsWindow : public ReportWindow {
    Q_OBJECT

public:
    /// Runs the first report, by default over the periods after the reset date, and shows the window until it closes.
    /// True when the file was changed meanwhile.
    bool start(std::optional<DateRange> range = {});

protected:
    /// The caption over the end box is the window's own. What the button that shows the report refuses may be said
    /// in a box that reads from left to right.
    PeriodsWindow(QWidget* parent, Services services, const QString& name, ReportFile source, PeriodType type,
                  const QString& endLabel, bool refusalsReadLeftToRight = false);

    enum class Reselect { No, Yes };

    /// Reads the file, and gives the list its items.
    virtual void read(const PeriodRequest& request, Reselect reselect) = 0;
    /// Of what was read, for the list's ticks.
    virtual ReportTable makeTable() const = 0;
    virtual ReportLines linesOf(const ReportClick& click) const = 0;
    /// Asked when the user shows another range.
    virtual Reselect asksToReselect() { return Reselect::No; }
    virtual void headingClicked(int /*column*/) {}

    void printReport() override { printTable(table_); }

    /// The box that shows the range in the boxes and then runs the report over it again as the window's first run
    /// does, its ticks set afresh.
    void addTestBox();
    void redraw(PageView::Scroll scroll, std::optional<ChartView::Appearance> charts = std::nullopt);
    /// Runs the report on show again, because its file was changed.
    void fileChanged();

    const ReportFile source_;
    CheckTree* list_;
    /// A run over a date column that holds no date at all ends without a report, keeping the one on show.
    bool needsDatedLines_ = false;
    ReportTable table_;

private:
    enum class Run { First, Asked, Repeated };

    void addRangeControls();
    void showClicked();
    void pageClicked(const QString& id);
    void createReports(PeriodRequest request, Run run, Reselect reselect);

    const PeriodType type_;
    DateRangeBoxes* boxes_;
    QButtonGroup dateColumns_;
    std::optional<PeriodRequest> shown_;
    bool wasFileChanged_ = false;
};

} // namespace pekova
