#pragma once

#include "reports/comparison/Comparison.h"
#include "reports/ui/ReportWindow.h"

#include <functional>

class QLineEdit;

namespace pekova {

class CheckTree;
class DateRangeBoxes;
class OpenFile;

/// Sets two periods side by side, each of the open file or of another, which it holds while it is compared.
class CompareWindow : public ReportWindow {
    Q_OBJECT

public:
    CompareWindow(QWidget* parent, Services services, ReportFile source);

    /// Compares the whole of the open file with itself, and shows the window until it closes.
    void start();

    /// Reads the ledger of the window beneath again, each time lines were changed from here. May be empty.
    std::function<void()> refreshLedger;

private:
    using Ranges = std::array<DateRange, comparedPeriods>;
    enum class Run { NewFiles, Asked, Repeated };

    struct PeriodFields {
        QLineEdit* fileName = nullptr;
        DateRangeBoxes* boxes = nullptr;
        /// Null while the period is of the open file.
        std::shared_ptr<OpenFile> opened;
    };

    void addPeriodFields(int period);
    ReportFile sourceOf(int period) const;
    DateRange wholeRangeOf(int period) const;
    Ranges shownRanges() const { return {report_->rangeOf(0), report_->rangeOf(1)}; }
    void browse(int period);
    void copyDatesTo(int period);
    void showClicked();
    void sumClicked(const QString& id);
    void createReports(Ranges ranges, Run run);
    void redraw(PageView::Scroll scroll);
    void updateCharts(ChartView::Appearance appearance) override;
    /// Every layout has the open charts grow again.
    void laidOut() override { refreshCharts(ChartView::Appearance::Growing); }
    void exportReport() override;
    void printReport() override { printTable(table_); }

    const ReportFile source_;
    std::array<PeriodFields, comparedPeriods> periods_;
    CheckTree* list_;
    Classification lists_;
    /// What each list shows. A file whose lists show the same keeps the user's ticks.
    std::array<QStringList, 2> listed_;
    std::optional<Comparison> report_;
    ReportTable table_;
};

} // namespace pekova
