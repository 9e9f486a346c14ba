#include "ledger/ChangeGate.h"

#include "ledger/LedgerSession.h"
#include "platform/Trace.h"

namespace pekova {

using enum LedgerColumn;

namespace {

/// What the user is told; an empty text refuses in silence.
using Refusal = std::optional<QString>;
const Refusal silently = QString();

/// A typed character, or a key that opens the editor as one does.
bool isKeyed(EditWay way)
{
    return way == EditWay::Typing || way == EditWay::EditKey;
}

Refusal summaryRefusal(LedgerColumn column, EditWay way)
{
    if (column == Kind || column == Comment || way == EditWay::TypeClick)
        return {};
    if (column == Date && way != EditWay::CopyAbove && way != EditWay::DateShortcut)
        return {};
    if (column == Type && way != EditWay::DoubleClick)
        return way == EditWay::Repeat || way == EditWay::Replace ? Refusal() : silently;
    return u"לא ניתן לשנות ערך זה בשורת סיכום"_s;
}

Refusal detailRowRefusal(const LedgerSession& session, const Line& line, LedgerColumn column, EditWay way)
{
    if (column == Kind || column == Comment)
        return {};
    if (column == Type)
        return isKeyed(way) ? silently : Refusal();
    if (column == Details)
        return u"לא ניתן לשנות פירוט בשורת סיכום"_s;
    if (column == In && sideOfType(line.typeNum) == Side::Expense)
        return u"לא ניתן לשנות סכום הכנסה בשורת הוצאה"_s;
    if (column == Out && sideOfType(line.typeNum) == Side::Income)
        return u"לא ניתן לשנות סכום הוצאה בשורת הכנסה"_s;
    if (line.date && session.isHistory(line.date))
        return u"אין אפשרות לעדכן נתון בשורה שאינה מאוחרת מתאריך האיפוס"_s;
    return {};
}

Refusal amountRefusal(const LedgerSession& session, const Line& line, EditWay way)
{
    if (line.isBudget && !session.policy().refusesOnlyTypedBudgetAmounts)
        return u"לא ניתן לבצע שינוי סכום לשורת תקציב במסך זה, אנא הקלק פעמיים לכניסה למסך עריכת שורות תקציב"_s;
    // The editor's own refusals, which a window that does not write never opens.
    if (!session.isWritable())
        return {};
    if (line.isConverted)
        return u"לא ניתן לשנות סכומים במצב המרה"_s;
    if (isKeyed(way) && session.rows().view().subTotals && !session.pendingRow())
        return u"לא ניתן לשנות סכומים במצב סיכומי ביניים"_s;
    return {};
}

Refusal refusalOf(const LedgerSession& session, const Line& line, LedgerColumn column, EditWay way)
{
    // A double click on a summary line answers for every field, matched or not, whatever the window's locks.
    if (line.isSummary && way == EditWay::DoubleClick && column != Selector && column != Link && column != Balance)
        return summaryRefusal(column, way);
    // A character typed into a summary line's cell that nobody edits is told that the line keeps its values.
    if (line.isSummary && way == EditWay::Typing && !isEditableColumn(column) && column != Selector)
        return summaryRefusal(column, way);
    // In the rows behind a summary a character typed into a cell that nobody edits is told of history as in the row's
    // other cells.
    if (!isEditableColumn(column) && way == EditWay::Typing && session.policy().isSummaryDetails) {
        const Refusal refusal = detailRowRefusal(session, line, column, way);
        return refusal ? refusal : silently;
    }
    if (!isEditableColumn(column) || isLocked(session, line, column, way))
        return silently;
    if (way == EditWay::Undo)
        return {};
    // F2 that holds the entry in the cell leaves the rules of a summary line, and of the rows behind one, to the
    // leaving of it.
    const bool isHeld = way == EditWay::Repeat && session.policy().holdsRepeatedEntry;
    // There a paste, a copy from above and the date keys fill a summary line's date as on any line.
    const bool fillsDate = column == Date && session.policy().holdsRepeatedEntry &&
                           (way == EditWay::Paste || way == EditWay::CopyAbove || way == EditWay::DateShortcut);
    if (line.isSummary && !isHeld && !fillsDate)
        return summaryRefusal(column, way);
    if (session.policy().isSummaryDetails && !isHeld) {
        if (const Refusal refusal = detailRowRefusal(session, line, column, way))
            return refusal;
    }
    return isAmountColumn(column) ? amountRefusal(session, line, way) : Refusal();
}

bool isPlainLine(const LedgerSession& session, const Line& line)
{
    return !line.isSummary && !line.isBudget && !session.policy().isSummaryDetails;
}

/// Whether the line of the balance moved to history is asked about before the refusals of its cell. A double click on
/// a field of a plain line asks before anything else; a character typed into one asks unless its cell is locked, which
/// ignores the key in silence, and what the editor itself refuses comes after the answer. F12 opens the editor without
/// asking, and a window that does not write asks nothing.
bool asksFirst(const LedgerSession& session, const Line& line, LedgerColumn column, EditWay way)
{
    if (!isPlainLine(session, line) || !session.isWritable())
        return false;
    if (way == EditWay::DoubleClick)
        return column != Selector && column != Link && column != Balance;
    return way == EditWay::Typing && !isLocked(session, line, column, way);
}

} // namespace

bool isLocked(const LedgerSession& session, const Line& line, LedgerColumn column, EditWay way)
{
    const LedgerPolicy::Lock lock = session.policy().lock;
    if (column != Date && !isAmountColumn(column))
        return false;
    if (session.linkMarks().isLinked(line) || lock == LedgerPolicy::Lock::Frozen)
        return true;
    // The window of bad lines lets its dates be typed, picked from the calendar and stepped with the date keys.
    const bool isLetThrough =
        isKeyed(way) || (column == Date && (way == EditWay::DoubleClick || way == EditWay::DateShortcut));
    return lock == LedgerPolicy::Lock::BadLines && !isLetThrough;
}

bool passesGate(const LedgerSession& session, const Line& line, LedgerColumn column, EditWay way)
{
    if (const auto& own = session.policy().mayChange) {
        if (const auto answer = own(line, column, way))
            return *answer;
    }
    Prompts& prompts = session.services().prompts;
    const bool isSystemLine = line.detail == historyBalanceDetail;
    if (isSystemLine && asksFirst(session, line, column, way) && !confirmsChangingSystemLine(prompts))
        return false;
    if (const Refusal refusal = refusalOf(session, line, column, way)) {
        if (!refusal->isEmpty())
            prompts.warn(*refusal);
        return false;
    }
    return way != EditWay::TypeClick || !isSystemLine || confirmsChangingSystemLine(prompts);
}

void traceRefusedKey(bool isLockedCell)
{
    writeLog("handleMsfgMainKeyDown", isLockedCell ? u"can't change it"_s : u"ignoring"_s);
}

bool confirmsChangingSystemLine(Prompts& prompts)
{
    return prompts.askYesNo(u"שורה זו היא שורת מערכת אשר שינוי שלה עלול להשפיע באופן משמעותי על חישוב היתרה\n"
                            u"? האם ברצונך לשנות את השורה בכל זאת"_s);
}

} // namespace pekova
