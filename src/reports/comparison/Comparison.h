#pragma once

#include "accounts/MergedAccounts.h"
#include "charts/BarChart.h"
#include "classification/Classification.h"
#include "reports/ReportFile.h"
#include "reports/ReportSheet.h"
#include "reports/ReportSums.h"
#include "reports/ReportTable.h"

namespace pekova {

class Prompts;
class Settings;

inline constexpr int comparedPeriods = 2;

/// "תקופה א'" or "תקופה ב'".
QString periodCaption(int period);
/// "ראשון" or "שני".
QString periodOrdinal(int period);

/// The lists by which two files are compared: the longer list of kinds, and the types only when both files have the
/// same. The user is told where they differ.
Classification commonLists(const DataFile& first, const DataFile& second, Prompts& prompts);

/// Moves a period's range between its file's first and last line. Gives a message for each end that moved.
QStringList fitComparedRange(DateRange& range, const DataFile& file, int period);

/// The change from a to b, such as "-50%"; empty when a is zero.
QString percentText(double b, double a);

struct ComparedPeriod {
    ReportFile source;
    DateRange range;
};

/// Two periods side by side, each of a file of its own.
class Comparison {
public:
    Comparison(const std::array<ComparedPeriod, comparedPeriods>& periods, const Classification& lists,
               const Settings& settings);

    const ReportSums& sums() const { return sums_; }
    DateRange rangeOf(int period) const { return periods_[period].range; }

    /// Its columns are the two periods, the difference and the percentage.
    ReportTable table(Breakdown breakdown, const Selection& selection) const;
    ExportJob sheet(const ReportTable& table, Breakdown breakdown) const;
    QString exportName(Breakdown breakdown) const;

    /// A pair of bars for each shown item of the side.
    static BarChart chart(const ReportTable& table, Side side);

private:
    struct Period {
        QString fileTitle;
        DateRange range;
        double opening = 0;
        CreditLines credit;
        /// A merged file's balances go by the credits of its accounts.
        std::optional<MergedAccounts> merged;

        BalanceZone zoneOf(double balance, QDate date) const;
    };

    std::array<Period, comparedPeriods> periods_;
    ReportSums sums_;
};

} // namespace pekova
