#pragma once

#include "core/OpenFile.h"
#include "reports/treasurer/TreasurerReport.h"
#include "reports/ui/ReportWindow.h"

#include <set>

namespace pekova {

class CheckTree;
class DateBox;
class DateRangeBoxes;

/// The files of a group side by side, for a range or, when it opens on a single day, for one day at a time.
class TreasurerWindow : public ReportWindow {
    Q_OBJECT

public:
    /// Shows it until it is closed. True when a file was changed; `group` has then been rebuilt. Its sums open the
    /// group's files in `mode`: with Read, nothing can be changed through them. Throws Failure.
    static bool open(QWidget* parent, Services services, MergedFile& group, DateRange range,
                     OpenFile::Mode mode = OpenFile::Mode::WriteIfFree);

private:
    TreasurerWindow(QWidget* parent, Services services, MergedFile& group, DateRange range, OpenFile::Mode mode);

    void addRangeBoxes();
    void addDayBox();
    void showTypedDates(int daysLater = 0);
    /// Ticks the items that have sums.
    void startSelection();
    void showReport(PageView::Scroll scroll);
    /// Shows the breakdown that was just chosen, at the scroll position that it had.
    void showOtherBreakdown();
    void reportEventHandler(const QString& id);
    void rebuild();

    void updateCharts(ChartView::Appearance appearance) override;
    void exportReport() override;
    void printReport() override { printTable(table_); }

    MergedFile& group_;
    OpenFile::Mode mode_;
    size_t accountsAtStart_;
    TreasurerReport report_;
    ReportTable table_;
    // Only one of the two exists.
    DateRangeBoxes* rangeBoxes_ = nullptr;
    DateBox* dayBox_ = nullptr;
    TaskpaneButton* creditButton_ = nullptr;
    CheckTree* items_;
    /// The breakdowns whose ticks were changed since the page was last written.
    std::set<Breakdown> retotalled_;
    bool linesWereChanged_ = false;
};

} // namespace pekova
