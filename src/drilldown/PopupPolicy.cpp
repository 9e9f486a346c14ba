#include "drilldown/PopupPolicy.h"

#include "core/Amounts.h"
#include "core/DataFile.h"
#include "drilldown/SummaryUpkeep.h"
#include "ledger/ChangeGate.h"
#include "ledger/LedgerSession.h"
#include "platform/Failure.h"

#include <array>
#include <set>

namespace pekova {
namespace {

using Column = LedgerColumn;
using Refusal = std::optional<QString>;

constexpr int fontPixels = 13;
constexpr int suggestionRows = 5;

/// What this window refuses, or words, otherwise than the ledger does.
Refusal refusalOf(const Line& line, Column column, EditWay way)
{
    const bool asksForDetails = way == EditWay::DoubleClick;
    if (line.isSummary && column == Column::Confirm && asksForDetails)
        return u"לא ניתן לראות פרטי שורת סיכום מתוך מסך פירוט"_s;
    // Only the editor is kept from a summary line's date: F2, a paste, a copy from above and the date keys fill the
    // cell as on any line, and the date's store step takes it.
    const bool opensEditor = way == EditWay::Typing || way == EditWay::EditKey || way == EditWay::Replace;
    if (line.isSummary && column == Column::Date && line.date && opensEditor)
        return u"לא ניתן לשנות ערך זה בשורת סיכום"_s;
    // A character typed into a cell that nobody edits, the hidden link column's too, tells so on a summary line as in
    // its other cells.
    const bool isShownOnly = column == Column::Link || column == Column::Weekday || column == Column::OrigDate ||
                             column == Column::ModifDate;
    if (line.isSummary && isShownOnly && way == EditWay::Typing)
        return u"לא ניתן לשנות ערך זה בשורת סיכום"_s;
    if (line.isSummary || !line.isBudget || !isAmountColumn(column))
        return {};
    if (asksForDetails)
        return u"לא ניתן לראות פרטי שורת תקציב מתוך מסך פירוט"_s;
    // Only a typed amount is turned away; any other way reaches the store, which asks before the line stops being a
    // budget.
    if (way == EditWay::Typing || way == EditWay::Replace)
        return u"לא ניתן לבצע שינוי סכום לשורת תקציב במסך זה, יש לבצע זאת במסך הראשי"_s;
    return {};
}

/// Puts a rule before those that the policy has already.
void refuseFirst(LedgerPolicy& policy, Prompts& prompts, std::function<Refusal(const Line&, Column, EditWay)> rule)
{
    policy.mayChange = [&prompts, rule, next = policy.mayChange](const Line& line, Column column,
                                                                 EditWay way) -> std::optional<bool> {
        if (const Refusal refusal = rule(line, column, way)) {
            prompts.warn(*refusal);
            return false;
        }
        return next ? next(line, column, way) : std::nullopt;
    };
}

bool confirmsDissolving(Prompts& prompts)
{
    return prompts.askYesNo(u"שינוי תאריך בשורת סיכום שאינה חלק מייבוא הנתונים יגרום לפירוק שורת הסיכום החיצונית,\n"
                            u"והפיכת כל השורות במסך זה לשורות רגילות בפקובה.\n"
                            u"האם אתה בטוח שברצונך לשנות את התאריך?"_s);
}

/// Sets each role's part of the policy.
struct RoleRules {
    LedgerPolicy& policy;
    LedgerSession& session;
    /// As its process's own window, a pop-up is the main window in that role, which keeps the balance column empty at
    /// the width of its setting; a window opened over another has none.
    bool isProcessWindow;

    void operator()(const ReportLines& query) const
    {
        // Unlike a merged ledger, a merged drill-down keeps its types.
        policy.isMergedFull = policy.measuresByAverageCredit = policy.tipsNameOnlyTheFile = query.isMerged;
        policy.showsOrigin = query.showsOrigin;
        policy.mayAdd = true;
        if (query.converts())
            policy.addRefusal = u"לא ניתן להוסיף שורה במצב המרה"_s;
    }

    void operator()(const SyncLines& query) const
    {
        policy.table = query.table;
        policy.keepsBalanceColumn = isProcessWindow;
        if (query.step == SyncLines::Step::UnmatchedLedgerLines) {
            policy.syncTargetDate = query.syncTargetDate;
            return;
        }
        policy.lock = LedgerPolicy::Lock::Frozen;
        policy.mayDelete = policy.mayBeEmptied = false;
        if (!isProcessWindow)
            return;
        // There the lines of one link and the bank's lines to add are looked at, not edited, with the mouse: a double
        // click opens no editor, calendar or calculator, only the kinds. The line of the balance moved to history
        // still asks first, as it does anywhere. A summary line keeps its own rules.
        policy.mayChange = [&prompts = session.services().prompts, next = policy.mayChange](
                               const Line& line, Column column, EditWay way) -> std::optional<bool> {
            if (way == EditWay::DoubleClick && column != Column::Kind && !line.isSummary) {
                if (line.detail == historyBalanceDetail && column != Column::Balance)
                    confirmsChangingSystemLine(prompts);
                return false;
            }
            return next ? next(line, column, way) : std::nullopt;
        };
    }

    void operator()(const BadLines& query) const
    {
        policy.table = query.table;
        policy.keepsBalanceColumn = isProcessWindow;
        policy.listsBadLines = true;
        policy.lock = LedgerPolicy::Lock::BadLines;
        // The review may delete every line, yet keeps one when they would all go to the ignore list.
        policy.mayBeIgnoredWhole = false;
    }

    void operator()(const BudgetLines& query) const
    {
        policy.isBudgetDetails = true;
        policy.keepsBalanceColumn = isProcessWindow;
        policy.mayDelete = false;
        keepSummaries();
        // Here, and for the matched rows, only a window that writes tells why: one that does not tells only what a
        // summary line or a budget refuses.
        refuseFirst(policy, session.services().prompts,
                    [&session = session](const Line& line, Column column, EditWay) -> Refusal {
                        if (session.isWritable() && line.ref.table == LineTable::History && isEditableColumn(column))
                            return u"אין אפשרות לעדכן נתון בשורה שאינה מאוחרת מתאריך האיפוס"_s;
                        return {};
                    });
        if (!query.matched.lines.empty() || !query.matched.summaries.empty())
            fixMatched(query.matched);
    }

    void operator()(const SummaryLines& query) const
    {
        policy.table = LineTable::SummaryDetails;
        policy.isSummaryDetails = true;
        keepSummaries();
        const auto summary = findSummaryLine(session.file(), query.summaryId);
        if (query.isMatched)
            fixDatesAndAmounts();
        else if (summary && summary->relate == Line::notImported)
            dissolveOnNewDate();
    }

    void keepSummaries() const
    {
        DataFile& file = session.file();
        const Clock& clock = session.services().clock;
        policy.afterStoring = [&file, &clock](const Line& before, const Line& after) {
            if (before.ref.table != LineTable::SummaryDetails || !before.summaryId)
                return;
            // A summary is imported as a whole or not at all: regrouping would lose the odd row, or count it twice.
            if (after.relate != before.relate)
                file.exec(u"UPDATE pekova_summary_details SET summaryid = ? WHERE id = ?"_s, Line::leftItsSummary,
                          before.ref.id);
            // A row that leaves its summary takes both its amounts away.
            if (after.relate != before.relate || after.summaryId != before.summaryId)
                return followDetails(file, clock, *before.summaryId);
            followAmount(file, before, after);
        };
        policy.afterDeleting = [&file, &clock](const std::vector<Line>& deleted) {
            std::set<qint64> summaries;
            for (const Line& line : deleted) {
                if (line.ref.table == LineTable::SummaryDetails && line.summaryId)
                    summaries.insert(*line.summaryId);
            }
            for (const qint64 summaryId : summaries)
                followDetails(file, clock, summaryId);
        };
    }

    void fixDatesAndAmounts() const
    {
        policy.deleteRefusal = u"אין אפשרות לבצע מחיקת שורות לשורה מותאמת"_s;
        policy.afterStoring = [](const Line& before, const Line& after) {
            if (after.relate != before.relate)
                throw Failure(leavesMatchedSummary);
        };
        refuseFirst(policy, session.services().prompts,
                    [](const Line&, Column column, EditWay) { return matchedRefusal(column); });
    }

    /// The rules of a matched summary's rows, for the rows among others that a reconciliation has linked.
    void fixMatched(const MatchedLines& matched) const
    {
        policy.afterStoring = [matched, next = policy.afterStoring](const Line& before, const Line& after) {
            if (after.relate != before.relate && before.ref.table == LineTable::SummaryDetails &&
                matched.contains(before))
                throw Failure(leavesMatchedSummary);
            next(before, after);
        };
        refuseFirst(policy, session.services().prompts,
                    [matched, &session = session](const Line& line, Column column, EditWay) {
                        return session.isWritable() && matched.contains(line) ? matchedRefusal(column) : Refusal();
                    });
    }

    static inline const QString leavesMatchedSummary = u"לא ניתן להוציא שורה משורת סיכום מותאמת"_s;

    static Refusal matchedRefusal(Column column)
    {
        if (column == Column::Date)
            return u"לא ניתן לשנות תאריך בשורה מותאמת"_s;
        return isAmountColumn(column) ? Refusal(u"לא ניתן לשנות סכום בשורה מותאמת"_s) : Refusal();
    }

    void dissolveOnNewDate() const
    {
        policy.mayChange = [&session = session, next = policy.mayChange](const Line& line, Column column, EditWay way) {
            // A row in history is refused anyway, and a window that does not write asks nothing.
            const bool asks = column == Column::Date && !session.isHistory(line.date) && session.isWritable();
            return asks && !confirmsDissolving(session.services().prompts) ? false : next(line, column, way);
        };
        policy.afterStoring = [&session = session, next = policy.afterStoring](const Line& before, const Line& after) {
            if (after.summaryId == before.summaryId)
                return next(before, after);
            // The row that left its summary is put back, to go with the others.
            session.file().exec(u"UPDATE pekova_summary_details SET summaryid = ? WHERE id = ?"_s, before.summaryId,
                                before.ref.id);
            dissolveSummary(session.file(), session.services().clock, *before.summaryId);
        };
    }
};

struct Fault {
    Column column;
    QString message;
};

std::optional<Fault> faultOf(const Line& line)
{
    const bool hasIncome = !sameAmount(line.in, 0);
    const bool hasExpense = !sameAmount(line.out, 0);
    if (!line.date)
        return Fault{Column::Date, u"בשורה זו עדיין חסר תאריך ולכן יש למלא בה תאריך או למחוק אותה"_s};
    // A text counts as 0 until the user types the amount, and must not be taken for one. A missing amount shows as an
    // empty cell, and is stored as 0 once the user accepts the lines.
    const auto isText = [](const std::optional<QVariant>& asStored) { return asStored && !asStored->isNull(); };
    if (isText(line.inAsStored) || isText(line.outAsStored)) {
        return Fault{isText(line.inAsStored) ? Column::In : Column::Out,
                     u"בשורה זו הסכום אינו מספר ולכן יש להקליד בה סכום או למחוק אותה"_s};
    }
    if (hasExpense && line.kind && line.kind->isIncome())
        return Fault{Column::Kind, u"שורה זו מכילה סיווג חיובי להוצאה ולכן יש לתקן את השורה"_s};
    if (hasIncome && line.kind && !line.kind->isIncome())
        return Fault{Column::Kind, u"שורה זו מכילה סיווג שלילי להכנסה ולכן יש לתקן את השורה"_s};
    if (hasExpense && sideOfType(line.typeNum) == Side::Income)
        return Fault{Column::Type, u"שורה זו מכילה סוג חיובי להוצאה ולכן יש לתקן את השורה"_s};
    if (hasIncome && sideOfType(line.typeNum) == Side::Expense)
        return Fault{Column::Type, u"שורה זו מכילה סוג שלילי להכנסה ולכן יש לתקן את השורה"_s};
    return {};
}

} // namespace

LedgerPolicy popupPolicy(const PopupQuery& query, LedgerSession& session, bool isProcessWindow)
{
    LedgerPolicy policy{.showsBalances = false,
                        .showsResetLine = false,
                        .closesWithResetBar = isProcessWindow,
                        .showsTotals = true,
                        .savesColumns = false,
                        .fontPixels = fontPixels,
                        .asksForDateEachTime = true,
                        .editorStepsByColumn = true,
                        .disablesArrowsAtEnds = true,
                        .hasWindowKeys = true,
                        .warnsTwice = false,
                        .opensDetails = false,
                        .refusesOnlyTypedBudgetAmounts = true,
                        .mayAdd = false,
                        .mayBeEmptied = true,
                        .cancelledCalculatorLeavesTypedAmount = true,
                        .holdsRepeatedEntry = !isProcessWindow,
                        .suggestsAnywhereInText = true,
                        .suggestsOnOpening = true,
                        .suggestionRows = suggestionRows,
                        .suggestsBelowTheCell = true,
                        .tellsImportMatchingFromTheRight = true,
                        .checksTargetTypes = true};
    refuseFirst(policy, session.services().prompts, refusalOf);
    std::visit(RoleRules{policy, session, isProcessWindow}, query);
    return policy;
}

ColumnLayout popupColumns(const PopupQuery& query, const ColumnLayout& ledgerColumns)
{
    // The window's own widths on the screen, whatever the ledger's are. They are meant for the window's type, which the
    // layout scales from the ledger's, so they are given here in the ledger's terms, to the nearest pixel.
    constexpr std::array<std::pair<Column, int>, 12> shownWidths{{{Column::Kind, 33},
                                                                  {Column::Date, 75},
                                                                  {Column::Weekday, 30},
                                                                  {Column::OrigDate, 75},
                                                                  {Column::RefDate, 75},
                                                                  {Column::Confirm, 65},
                                                                  {Column::Details, 233},
                                                                  {Column::In, 90},
                                                                  {Column::Out, 90},
                                                                  {Column::Type, 164},
                                                                  {Column::Comment, 75},
                                                                  {Column::ModifDate, 75}}};
    ColumnLayout columns;
    const auto setShownWidth = [&](Column column, int pixels) {
        columns.setWidth(column, (pixels * ColumnLayout::fontPixels + fontPixels / 2) / fontPixels);
    };
    for (const auto& [column, pixels] : shownWidths)
        setShownWidth(column, pixels);
    // A pop-up that keeps the balance column, empty, gives it the width of its setting.
    setShownWidth(Column::Balance, ledgerColumns.width(Column::Balance));
    for (const Column column : dataColumns)
        columns.setShown(column, hasRole<BadLines>(query) || ledgerColumns.isShown(column));
    return columns;
}

bool checkLines(LedgerSession& session, const std::function<void()>& reached)
{
    for (int row = 0; row < session.rows().count(); ++row) {
        const auto fault = faultOf(*session.rows().lineAt(row));
        if (!fault)
            continue;
        // The user must be able to correct it.
        ColumnLayout columns = session.columns();
        columns.setShown(fault->column, true);
        session.setColumns(columns);
        session.moveTo({row, fault->column});
        reached();
        session.services().prompts.warn(fault->message);
        return false;
    }
    return true;
}

} // namespace pekova
