#pragma once

#include "accounts/ui/RateUpdater.h"
#include "reports/bank/BalancePages.h"
#include "reports/groups/MergedFile.h"
#include "reports/ui/GroupCommands.h"
#include "reports/ui/ReportWindow.h"

namespace pekova {

class DateRangeBoxes;
class GroupsPanel;

/// The balances of a group of files day by day, in its two views, and the way to the group's other reports.
class BankReportWindow : public ReportWindow {
    Q_OBJECT

public:
    /// Treasurer: the window is only seen when a group must first be added or unlocked.
    enum class Purpose { Balances, Treasurer };

    /// Shows it until it is closed. `pekova` opens the merged lines as a ledger or a report. False when the treasurer
    /// report that it handed its group to has had the last word. Throws Failure.
    static bool open(QWidget* parent, Services services, Purpose purpose, const OwnFile& own = {},
                     const ChildProgram& pekova = ChildProgram::ours(u"Pekova"_s));

private:
    /// What the page shows.
    struct Shown {
        DailyBalances balances;
        std::vector<size_t> positionsInGroup;
    };

    BankReportWindow(QWidget* parent, Services services, Purpose purpose, OwnFile own, const ChildProgram& pekova);

    TaskpaneButton* addCommand(QHBoxLayout* row, const QString& name, const QString& caption, const QString& glyph,
                               const std::function<void()>& action);
    void addRange();
    void addReports();
    void addViewCommands();

    void showOpenGroup();
    void handOverToTreasurer();
    void showTypedRange();
    /// Reads the files again. What it throws leaves the page, and the range that its clicks use, as they were.
    void doReport(DateRange range, PageView::Scroll scroll);
    void rebuild() { doReport(range_, PageView::Scroll::Keep); }
    void showPage(PageView::Scroll scroll);
    void enableReportButtons();
    DailyBalances balancesOfView() const;
    /// The rotated view takes the group's multipliers in whole numbers whenever it shows the group.
    void takeRotatedFactors();
    double factorInView(size_t position) const;
    /// Reads the files again when the view's factors are not those of the figures on show.
    void showView(PageView::Scroll scroll);
    void showGroupReport(ReportId report);

    void cellEventHandler(const QString& id);
    void chooseCurrency(int number);
    void showConversionDialog(size_t account);
    void openCell(DayColumn column, int day, size_t account);

    void updateCharts(ChartView::Appearance appearance) override;
    void exportReport() override;
    /// The two graphs as the saved page's pictures, written beside it. Gives their addresses from the page.
    QStringList saveChartFiles(const QString& pagePath);
    void printReport() override;

    Purpose purpose_;
    OwnFile own_;
    DateRange range_;
    std::optional<Currency> reportCurrency_;
    BalanceLayout layout_;
    std::optional<Shown> shown_;
    /// The lines of the files on show, for the commands that take them elsewhere. Made again with every computation.
    std::optional<MergedFile> working_;
    /// By position in the group, while rotated. Its own conversion dialog sets them as typed.
    std::vector<double> rotatedFactors_;
    /// The treasurer report was all that the user wanted.
    bool isDone_ = false;
    RateUpdater rates_;
    GroupCommands commands_;
    DateRangeBoxes* rangeBoxes_;
    GroupsPanel* groups_;
    std::vector<QWidget*> reportButtons_;
    TaskpaneButton* columnsButton_ = nullptr;
    TaskpaneButton* dailyDetail_ = nullptr;
    TaskpaneButton* reopen_ = nullptr;
};

} // namespace pekova
