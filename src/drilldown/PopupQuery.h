#pragma once

#include "accounts/Currency.h"
#include "ledger/Line.h"

#include <set>
#include <variant>
#include <vector>

namespace pekova {

/// The date by which a report counts a line. The last two fall back when the line has no reference date.
enum class ReportDate { Value, Original, Reference, ReferenceOrValue, ReferenceOrOriginal };

/// The lines behind one sum of a report.
struct ReportLines {
    /// It words the label, and the numbers are the command line's. Only the three "By" styles take a range of days and
    /// a `dateColumn`; the others show the value date `from`.
    enum class Style { DayIncomes, DayExpenses, DayLines, ByKind, ByType, ByKindsAndDetail, DaySummary };

    Style style = Style::ByKind;
    /// Both included. Without `from`, a range takes every day.
    OptionalDate from;
    OptionalDate to;
    ReportDate dateColumn = ReportDate::Value;

    // Whichever of these is set narrows the lines.

    /// All incomes or all expenses: by the type in ByType, and otherwise by the kind.
    std::optional<Side> side;
    std::vector<Kind> kinds;
    /// Kinds were asked for in a list that names none: no line belongs.
    bool namesNoKind = false;
    std::optional<int> typeNum;
    std::optional<int> categoryNum;
    QString detail;
    /// The detail is a row of a report: letter case counts, and an empty one asks for the lines that have none.
    bool isDetailExact = false;

    /// The kinds or types that a report's total added up, where the user could leave some out. The label ignores them.
    struct Counted {
        std::vector<Kind> kinds;
        std::vector<int> types;
    };
    Counted counted;

    /// The file is a merged one, whose amounts pass the factors of their accounts. Its lines are only shown.
    bool isMerged = false;
    /// For one account of a merged report: its factor (see accounts/Conversion.h) and its own currency.
    double conversion = 0;
    std::optional<Currency> accountCurrency;
    /// The currency that the report converts to. A merged file knows its own.
    std::optional<Currency> viewCurrency;
    /// The label says what the amounts were converted to.
    bool showsConversion = false;
    /// The period and treasurer reports do not say where a line came from.
    bool showsOrigin = true;

    bool takesRange() const { return style >= Style::ByKind && style <= Style::ByKindsAndDetail; }
    /// The amounts of a single file are not shown as they are stored.
    bool converts() const
    {
        return conversion != 0 || (accountCurrency && viewCurrency && accountCurrency != viewCurrency);
    }
};

/// The lines of one step of a reconciliation. Whoever prepared them undoes a cancelled step.
struct SyncLines {
    enum class Step { SeveralLinesLink, UnmatchedBankLines, UnmatchedLedgerLines };

    Step step = Step::SeveralLinesLink;
    /// Without them, the lines whose `zee` begins with "coord".
    std::optional<std::vector<qint64>> ids;
    /// Without it, the line whose `zee` is "coord0".
    std::optional<qint64> balancingLineId;
    LineTable table = LineTable::Ledger;
    /// Unmatched ledger lines must stay later than this.
    OptionalDate syncTargetDate;
    /// The explanation of the unmatched ledger lines says that the bank has nothing new.
    bool mustSayNoNewTrans = false;
};

/// The lines that must be corrected before a file opens.
struct BadLines {
    LineTable table = LineTable::Ledger;
};

/// What a running reconciliation has linked, whose dates and amounts it fixes: ledger lines, and summary lines with
/// their rows.
struct MatchedLines {
    std::set<LineRef> lines;
    std::set<qint64> summaries;

    bool contains(const Line& line) const
    {
        if (line.ref.table == LineTable::SummaryDetails)
            return line.summaryId && summaries.contains(*line.summaryId);
        return lines.contains(line.ref);
    }
};

/// A budget line and the lines subtracted from it. Cancel undoes what was changed.
struct BudgetLines {
    qint64 budgetId = 0;
    /// In the window that asked for them.
    MatchedLines matched;
    /// A line that is only about to become a budget: it stands on top as one, with nothing subtracted from it yet.
    std::optional<LineRef> proposed;
    /// Asked for by a reconciliation on its copy of the ledger, whose window says what it shows.
    bool isOfReconciliation = false;
};

/// The details of a budget line, or of one that the user is making one.
inline BudgetLines budgetLinesOf(const Line& budget, MatchedLines matched = {})
{
    if (budget.isBudget)
        return {.budgetId = budget.budgetId, .matched = std::move(matched)};
    return {.matched = std::move(matched), .proposed = budget.ref};
}

/// The rows behind a summary line. Cancel undoes what was changed.
struct SummaryLines {
    qint64 summaryId = 0;
    /// A reconciliation has linked the summary line, which fixes its date and its amount.
    bool isMatched = false;
};

/// The role of a drill-down window, and which lines it shows.
using PopupQuery = std::variant<ReportLines, SyncLines, BadLines, BudgetLines, SummaryLines>;

template <typename Role>
bool hasRole(const PopupQuery& query)
{
    return std::holds_alternative<Role>(query);
}

inline bool isSyncStep(const PopupQuery& query, SyncLines::Step step)
{
    const auto* sync = std::get_if<SyncLines>(&query);
    return sync && sync->step == step;
}

} // namespace pekova
