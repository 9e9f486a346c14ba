#include "view/Replace.h"

#include "core/Amounts.h"
#include "core/Schema.h"
#include "ledger/CellText.h"
#include "ledger/FieldChange.h"
#include "ledger/LineStore.h"
#include "platform/Trace.h"
#include "view/Find.h"

#include <QScopeGuard>

namespace pekova {

using enum LedgerColumn;
using enum ReplaceResult;

namespace {

using Refusal = std::optional<ReplaceResult>;

ReplaceResult refuse(const LedgerSession& session, const QString& message, ReplaceResult result = Refused)
{
    session.services().prompts.warn(message);
    return result;
}

Refusal signRefusal(const LedgerSession& session, const Replacement& replacement)
{
    const auto bothHave = [&](QChar sign) { return replacement.what.contains(sign) && replacement.to.contains(sign); };
    if (bothHave(u'+') || bothHave(u'-'))
        return {};
    return refuse(session, u"לא ניתן להחליף סיווג חיובי לשלילי או שלילי לחיובי"_s, BothAreWrong);
}

Refusal unknownKindRefusal(const LedgerSession& session, const Replacement& replacement, ReplaceResult result)
{
    if (const auto kind = pekova::Kind::parse(replacement.to); kind && session.classification().hasKind(*kind))
        return {};
    return refuse(session, u"הערך להחלפה אינו סיווג תקין"_s, result);
}

Refusal typeRefusal(const LedgerSession& session, const Replacement& replacement)
{
    if (!replacement.typeNumWhat || !replacement.typeNumTo)
        return refuse(session, u"יש למלא את ערכי החלפת הסוג"_s, replacement.typeNumWhat ? ToIsMissing : WhatIsMissing);
    const Classification& lists = session.classification();
    if (!lists.findType(*replacement.typeNumWhat) || !lists.findType(*replacement.typeNumTo))
        return refuse(session, u"אחד מערכי הסוגים שבחרת שגוי, יש לבחור מחדש"_s, BothAreWrong);
    return {};
}

Refusal refusalOfOne(const LedgerSession& session, const Replacement& replacement)
{
    if (replacement.column == Kind) {
        const Refusal refusal = signRefusal(session, replacement);
        return refusal ? refusal : unknownKindRefusal(session, replacement, BothAreWrong);
    }
    return replacement.column == Type ? typeRefusal(session, replacement) : Refusal();
}

/// Also refuses, once, a value that every line would refuse in turn.
Refusal refusalOfAll(const LedgerSession& session, const Replacement& replacement)
{
    const LedgerColumn column = replacement.column;
    // This one box reads from left to right, as the date boxes' own refusal does.
    const auto refuseDate = [&](ReplaceResult result) {
        session.services().prompts.show(
            {.text = u"התאריך אינו חוקי"_s, .icon = Message::Icon::Warning, .readsLeftToRight = true});
        return result;
    };
    if (isDateColumn(column) && !parseDate(replacement.what))
        return refuseDate(WhatIsWrong);
    if (isDateColumn(column) && !parseDate(replacement.to) && (column == Date || !replacement.to.isEmpty()))
        return refuseDate(ToIsMissing);
    if (isAmountColumn(column) && !replacement.to.trimmed().isEmpty() && !parseAmount(replacement.to))
        return refuse(session, notANumberMessage(column == In ? Side::Income : Side::Expense), ToIsMissing);
    if (column == Kind) {
        const Refusal refusal = unknownKindRefusal(session, replacement, Refused);
        return refusal ? refusal : signRefusal(session, replacement);
    }
    return column == Type ? typeRefusal(session, replacement) : Refusal();
}

bool matches(const LedgerSession& session, const Line& line, const Replacement& replacement)
{
    const LedgerColumn column = replacement.column;
    if (column == Kind)
        return line.kind && line.kind == pekova::Kind::parse(replacement.what);
    if (column == Type)
        return line.typeNum == replacement.typeNumWhat;
    if (!isAmountColumn(column))
        return !replacement.what.isEmpty() && lineText(session, line, column).contains(replacement.what);
    const auto amount = parseAmount(replacement.what);
    return amount && sameAmount(*amount, column == In ? line.in : line.out);
}

/// What is typed into a matching cell.
QString newText(const LedgerSession& session, const Line& line, const Replacement& replacement)
{
    if (replacement.column == Kind || isAmountColumn(replacement.column))
        return replacement.to;
    return lineText(session, line, replacement.column).replace(replacement.what, replacement.to);
}

bool isOpenOnSummary(LedgerColumn column)
{
    return column == Kind || column == Type || column == Comment;
}

std::vector<int> matchingRows(const LedgerSession& session, const Replacement& replacement)
{
    std::vector<int> rows;
    for (int row = 0; row < session.rows().count(); ++row) {
        const Line* line = session.rows().lineAt(row);
        // A budget line's amount is its own window's to change.
        if (line && matches(session, *line, replacement) && (!line->isSummary || isOpenOnSummary(replacement.column)) &&
            !(line->isBudget && isAmountColumn(replacement.column)))
            rows.push_back(row);
    }
    return rows;
}

/// How many lines hold the value, and how many of them are history: what the question tells. The replacement then
/// decides line by line.
struct Counts {
    qsizetype total = 0;
    qsizetype inHistory = 0;
};

/// Under a filter, the shown lines.
Counts countShown(const LedgerSession& session, const Replacement& replacement)
{
    const auto number = parseAmount(replacement.what);
    const auto date = parseDate(replacement.what);
    const auto holds = [&](const Line& line) {
        const bool isPlain = !line.isSummary;
        switch (replacement.column) {
        case Kind:
            return line.kind && line.kind->stored().contains(replacement.what);
        case Date:
            return date && line.date == date;
        case RefDate:
            return isPlain && date && line.refDate == date;
        case Confirm:
            return isPlain && line.confirm.contains(replacement.what);
        case Details:
            return isPlain && line.detail.contains(replacement.what);
        case In:
        case Out:
            return isPlain && !line.isBudget && number &&
                   sameAmount(*number, replacement.column == In ? line.in : line.out);
        case Type:
            return line.typeNum == replacement.typeNumWhat;
        case Comment:
            return line.comment.contains(replacement.what);
        default:
            return false;
        }
    };
    Counts counts;
    for (int row = 0; row < session.rows().count(); ++row) {
        const Line* line = session.rows().lineAt(row);
        if (line && holds(*line)) {
            ++counts.total;
            counts.inHistory += session.isHistory(line->date);
        }
    }
    return counts;
}

/// With no filter, every line of the file, whose texts compare without regard to case.
Counts countStored(const LedgerSession& session, const Replacement& replacement)
{
    const auto contains = [](const QString& column) { return u"instr(lower(%1), lower(?)) > 0"_s.arg(column); };
    const QString plain = u" AND NOT coalesce(Is_Summary, 0)"_s;
    const QString plainAmount = plain + u" AND NOT coalesce(IndTzefi, 0)"_s;
    QString condition;
    QVariant value = replacement.what;
    switch (replacement.column) {
    case Kind:
        condition = u"kind = ? COLLATE NOCASE"_s;
        break;
    case Date:
    case RefDate:
        condition = dayOf(replacement.column == Date ? u"date"_s : u"refDate"_s) + u" = ?"_s + plain;
        value = parseDate(replacement.what).value_or(QDate());
        break;
    case Confirm:
    case Details:
        condition = contains(replacement.column == Confirm ? u"confirm"_s : u"detail"_s) + plain;
        break;
    case In:
    case Out:
        condition = (replacement.column == In ? u"abs([in] - ?) < 0.005"_s : u"abs(out - ?) < 0.005"_s) + plainAmount;
        value = parseAmount(replacement.what).value_or(0);
        break;
    case Type:
        condition = u"TypeNum = ?"_s;
        value = replacement.typeNumWhat.value_or(0);
        break;
    case Comment:
        condition = contains(u"comment"_s);
        break;
    default:
        return {};
    }
    const bool isValueMissing = (isDateColumn(replacement.column) && !parseDate(replacement.what)) ||
                                (isAmountColumn(replacement.column) && !parseAmount(replacement.what)) ||
                                (replacement.column == Type && !replacement.typeNumWhat);
    if (isValueMissing)
        return {};
    const QString count = u"SELECT count(*) FROM %1 WHERE "_s.arg(tableName(LineTable::Ledger)) + condition;
    const DataFile& file = session.file();
    Counts counts{file.value<qsizetype>(count, value).value_or(0)};
    if (const OptionalDate reset = session.ledger().resetDate)
        counts.inHistory =
            file.value<qsizetype>(count + u" AND %1 <= ?"_s.arg(dayOf(u"date"_s)), value, *reset).value_or(0);
    return counts;
}

ReplaceResult askToReplace(Prompts& prompts, qsizetype count, qsizetype inHistory, bool isOnlyBelowReset)
{
    Choice question{.text = u"נמצאו %1 רשומות, האם ברצונך לבצע את ההחלפה?"_s.arg(count),
                    .buttons = {u"אישור"_s, u"ביטול"_s},
                    .title = u"מצא והחלף"_s};
    if (!isOnlyBelowReset) {
        question.text = u"נמצאו %1 רשומות מתוכן %2 לפני שורת איפוס, בחר באפשרות הרצויה :"_s.arg(count).arg(inHistory);
        question.buttons = QStringList{u"החלף הכל"_s, u"החלף אחרי שורת איפוס בלבד"_s, u"ביטול"_s};
    }
    const auto answer = prompts.choose(question);
    if (!answer || answer == question.buttons.size() - 1)
        return Cancelled;
    return answer == 0 ? Done : SparedHistory;
}

/// The lines as the replacement leaves them. Every check and question of a typed edit comes here, before the write.
std::map<LineRef, Line> changedLines(LedgerSession& session, const std::vector<int>& rows,
                                     const Replacement& replacement)
{
    session.setReplacingAll(true);
    const QScopeGuard ending([&] { session.setReplacingAll(false); });
    const auto& confirm = session.policy().confirmChange;
    std::map<LineRef, Line> changed;
    for (const int row : rows) {
        if (!session.mayChange({row, replacement.column}, EditWay::Replace))
            continue;
        const Line& line = *session.rows().lineAt(row);
        FieldChange change(session, line, false);
        const EditResult result = replacement.column == Type
                                      ? change.setType(*replacement.typeNumTo)
                                      : change.setText(replacement.column, newText(session, line, replacement));
        if (result == EditResult::Stored && change.line() != line && (!confirm || confirm(line, change.line())))
            changed[line.ref] = change.line();
    }
    return changed;
}

void reportReplaced(Prompts& prompts, size_t count)
{
    if (count == 0)
        prompts.warn(u"מערכת הפקובה לא מצאה נתונים להחלפה. בדוק אם תבנית החיפוש מוגדרת כראוי."_s);
    else
        prompts.inform(u"מערכת הפקובה השלימה את החיפוש, וביצעה %1 החלפות. "_s.arg(count));
}

void replaceIn(LedgerSession& session, std::vector<int> rows, const Replacement& replacement)
{
    const auto changed = changedLines(session, rows, replacement);
    std::erase_if(rows, [&](int row) { return !changed.contains(session.rows().lineAt(row)->ref); });
    if (!rows.empty()) {
        if (!session.updateLines(rows, [&](Line& line) { line = changed.at(line.ref); }))
            return;
        session.forgetUndo();
        if (replacement.column == Date && session.policy().reordersAtOnce)
            session.reload();
    }
    reportReplaced(session.services().prompts, rows.size());
}

/// Replace-all ends where it began: on the cursor's row, or on the first line below the reset line when it keeps to
/// those, in the replaced column.
void goToStartOfWalk(LedgerSession& session, LedgerColumn column, bool isOnlyBelowReset)
{
    const LedgerRows& rows = session.rows();
    const auto isBelowReset = [&](int row) { return rows.lineAt(row) && !session.isHistory(rows.lineAt(row)->date); };
    int row = session.cursor().row;
    if (isOnlyBelowReset && !isBelowReset(row)) {
        for (row = 0; row < rows.count() && !isBelowReset(row); ++row) {
        }
    }
    if (row < rows.count())
        session.moveTo({row, column});
}

} // namespace

ReplaceResult replaceOne(LedgerSession& session, const Replacement& replacement)
{
    const Trace trace("replaceOne");
    const LedgerColumn column = replacement.column;
    if (!session.finishEditing() || !session.currentLine())
        return Refused;
    const Line line = *session.currentLine();
    if (line.isBudget && isAmountColumn(column))
        return refuse(session, u"אין אפשרות להחליף סכום הכנסה או הוצאה בשורת תקציב"_s);
    if (line.isSummary && !isOpenOnSummary(column) && column != Date)
        return refuse(session, u"אין אפשרות לבצע החלפה בשורת סיכום מלבד סיווג או סוג או הערה או תאריך"_s);
    if (!session.moveTo({session.cursor().row, column}))
        return Refused;
    // Of two types with one name, the other is passed over without a message.
    const bool isMatch = matches(session, line, replacement);
    if (!isMatch && (column != Type || !lineText(session, line, Type).contains(replacement.what)))
        return refuse(session, u"למערכת הפקובה אין אפשרות למצוא התאמה"_s);
    if (const Refusal refusal = refusalOfOne(session, replacement))
        return *refusal;

    if (const Cell cell = session.cursor(); isMatch && session.mayChange(cell, EditWay::Replace)) {
        column == Type ? session.setType(cell.row, *replacement.typeNumTo)
                       : session.setField(cell, newText(session, line, replacement));
    }
    SearchedLedger grid(session);
    goToNextMatch(grid,
                  {replacement.what, searchedColumn(column), replacement.typeNumWhat, replacement.isOnlyBelowReset});
    return Done;
}

ReplaceResult replaceAll(LedgerSession& session, const Replacement& replacement)
{
    const Trace trace("replaceAll");
    if (!session.finishEditing())
        return Refused;
    if (const Refusal refusal = refusalOfAll(session, replacement))
        return *refusal;
    const Counts counts =
        session.rows().isFiltered() ? countShown(session, replacement) : countStored(session, replacement);
    const qsizetype offered = replacement.isOnlyBelowReset ? counts.total - counts.inHistory : counts.total;
    if (offered == 0) {
        reportReplaced(session.services().prompts, 0);
        return Done;
    }
    const ReplaceResult result =
        askToReplace(session.services().prompts, offered, counts.inHistory, replacement.isOnlyBelowReset);
    if (result == Cancelled)
        return result;
    const bool isOnlyBelowReset = result == SparedHistory || replacement.isOnlyBelowReset;
    std::vector<int> rows = matchingRows(session, replacement);
    if (isOnlyBelowReset)
        std::erase_if(rows, [&](int row) { return session.isHistory(session.rows().lineAt(row)->date); });
    goToStartOfWalk(session, replacement.column, isOnlyBelowReset);
    replaceIn(session, rows, replacement);
    return result;
}

} // namespace pekova
