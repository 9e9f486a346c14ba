#include "ledger/FieldChange.h"

#include "core/Amounts.h"
#include "core/Texts.h"
#include "ledger/Budget.h"
#include "ledger/HistoryQuestions.h"
#include "ledger/NewLine.h"

namespace pekova {

using enum EditResult;

QString notANumberMessage(Side side)
{
    return side == Side::Income ? u"הערך בטור ההכנסה אינו מספר"_s : u"הערך בטור ההוצאה אינו מספר"_s;
}

void cutLongText(QString& text, LedgerColumn column, Prompts& prompts)
{
    if (text.size() <= longestText)
        return;
    const QString tooLong = column == LedgerColumn::Confirm ? u"הערך בטור האסמכתא ארוך מדי. האורך המירבי המותר הוא "_s
                            : column == LedgerColumn::Details ? u"הערך בטור הפירוט ארוך מדי. האורך המירבי המותר הוא "_s
                                                              : u"הערך בטור ההערה ארוך מדי. האורך המירבי המותר הוא "_s;
    prompts.warn(tooLong + QString::number(longestText) + u" אותיות. הערך יקוצר"_s);
    text.truncate(longestText);
}

FieldChange::FieldChange(const LedgerSession& session, Line line, bool isPending)
    : session_(session), prompts_(session.services().prompts), line_(std::move(line)), isPending_(isPending)
{}

EditResult FieldChange::setText(LedgerColumn column, const QString& text)
{
    pairs_ = true;
    const EditResult result = setColumn(column, text);
    // A reference date left as it was still lets the pairing rules look at the line.
    const bool pairsAnyway = result == Unchanged && column == LedgerColumn::RefDate && !text.isEmpty();
    if ((result != Stored && !pairsAnyway) || !pairs_)
        return result;
    const Line before = line_;
    applyAutoPair(session_.ledger(), line_);
    return result == Stored || line_.kind != before.kind || line_.typeNum != before.typeNum ? Stored : result;
}

EditResult FieldChange::setColumn(LedgerColumn column, const QString& text)
{
    switch (column) {
    case LedgerColumn::Kind:
        return setKind(text.trimmed());
    case LedgerColumn::Date:
        return setDate(text.trimmed());
    case LedgerColumn::RefDate:
        return setRefDate(text);
    case LedgerColumn::Confirm:
        return setFreeText(line_.confirm, text, column);
    case LedgerColumn::Details:
        return setFreeText(line_.detail, text, column);
    case LedgerColumn::Comment:
        return setFreeText(line_.comment, text, column);
    case LedgerColumn::In:
        return setAmount(Side::Income, text.trimmed());
    case LedgerColumn::Out:
        return setAmount(Side::Expense, text.trimmed());
    default:
        return Unchanged;
    }
}

EditResult FieldChange::setKind(const QString& text)
{
    if (text.isEmpty() && isPending_ && !line_.kind)
        return Unchanged;
    auto kind = text.isEmpty() ? Kind{sideOfAmount(line_), 0} : Kind::parse(text);
    // A bare number is an income kind.
    if (!kind)
        kind = Kind::parse(u'+' + text);
    if (kind && kind == line_.kind)
        return Unchanged;
    if (!mayTouchHistory())
        return Declined;
    if (const auto refusal = kind ? sideRefusal(kind->side) : std::nullopt)
        return refuse(*refusal);
    if (!kind || !session_.classification().hasKind(*kind))
        return refuse(unknownKindMessage());
    line_.kind = kind;
    fitTypeTo(kind->side);
    return Stored;
}

std::optional<QString> FieldChange::sideRefusal(Side side) const
{
    if (side == Side::Income && line_.out != 0)
        return u"סיווג חיובי אינו יכול להשתייך להוצאה"_s;
    const bool hasIncomeOfItsOwn = !isPending_ || session_.hasSetAnyAmountSinceLineStarted();
    if (side == Side::Expense && line_.out == 0 && line_.in != 0 && hasIncomeOfItsOwn && !line_.isBudget)
        return u"סיווג שלילי אינו יכול להשתייך להכנסה"_s;
    if (!line_.isBudget || (line_.kind && line_.kind->side == side))
        return {};
    return side == Side::Expense ? u"סיווג שלילי אינו יכול להשתייך לשורת תקציב של הכנסה"_s
                                 : u"סיווג חיובי אינו יכול להשתייך לשורת תקציב של הוצאה"_s;
}

EditResult FieldChange::setType(int typeNum)
{
    if (typeNum == line_.typeNum)
        return Unchanged;
    if (!mayTouchHistory())
        return Declined;
    if (isPending_ && !line_.kind)
        line_.kind = Kind{sideOfAmount(line_), 0};
    line_.typeNum = typeNum;
    return Stored;
}

EditResult FieldChange::setDate(const QString& text)
{
    const LedgerPolicy& policy = session_.policy();
    const bool mayBeEmpty = text.isEmpty() && (isPending_ || policy.listsBadLines);
    if (mayBeEmpty) {
        // An emptied date that the line had gives way to today's, with no question and no pairing.
        if (!line_.date || line_.date == session_.services().clock.today())
            return Unchanged;
        line_.date = session_.services().clock.today();
        pairs_ = false;
        return Stored;
    }
    const OptionalDate date = parseDate(text);
    if (!date)
        return refuse(u"התאריך אינו חוקי"_s);
    if (date == line_.date)
        return Unchanged;
    if (date <= policy.syncTargetDate) {
        return refuse(u"ניתן לשנות את התאריך רק לתאריך מאוחר מתאריך ההתאמה, שהוא "_s +
                      formatDate(policy.syncTargetDate));
    }
    // The question about a new date has its own title, without the blank after the dash.
    if (!allowsNewDate(session_, line_, *date, isPending_) ||
        !mayMoveResetBalance(date, u"פקובה מזומנים -הודעת מערכת"_s))
        return Declined;
    line_.date = date;
    return Stored;
}

EditResult FieldChange::setRefDate(const QString& text)
{
    // An emptied cell of a line without one changes nothing; a blank one clears, and is stored even then. A new line's
    // reference date goes too when its cell is emptied, so that no date is stored that the cell does not show.
    if (text.isEmpty() && !line_.refDate)
        return Unchanged;
    const bool clears = text.trimmed().isEmpty();
    const OptionalDate date = clears ? std::nullopt : parseDate(text.trimmed());
    if (!date && !clears)
        return refuse(u"תאריך האסמכתא אינו חוקי"_s);
    if (date == line_.refDate && !clears)
        return Unchanged;
    if (!mayTouchHistory())
        return Declined;
    line_.refDate = date;
    return Stored;
}

EditResult FieldChange::setAmount(Side side, const QString& text)
{
    double& own = side == Side::Income ? line_.in : line_.out;
    double& other = side == Side::Income ? line_.out : line_.in;
    // A stored text that is no number gives way only to what the user types.
    std::optional<QVariant>& ownAsStored = side == Side::Income ? line_.inAsStored : line_.outAsStored;
    std::optional<QVariant>& otherAsStored = side == Side::Income ? line_.outAsStored : line_.inAsStored;
    const auto typed = text.isEmpty() ? 0.0 : parseAmount(text);
    if (!typed)
        return refuse(notANumberMessage(side));
    if (sameAmount(*typed, own) && !ownAsStored)
        return Unchanged;
    // A summary line's amounts are those of its details, and an amount shown converted is not the file's: neither can
    // be stored. Only the keys that empty the cell or fill it in the grid bring them here.
    if (line_.isSummary)
        return refuse(u"לא ניתן לשנות ערך זה בשורת סיכום"_s);
    if (line_.isConverted)
        return refuse(u"לא ניתן לשנות סכומים במצב המרה"_s);
    if (!mayTouchHistory() || !mayMoveResetBalance(line_.date))
        return Declined;
    const double amount = roundAmount(*typed);
    if (line_.isBudget && amount != 0 && other != 0) {
        const Message cancelsBudget{.text = u"פעולה זו תביא לביטול שורת התקציב ולהפיכתה לשורה רגילה"_s,
                                    .icon = Message::Icon::None,
                                    .buttons = Message::Buttons::OkCancel};
        if (prompts_.show(cancelsBudget) != Answer::Ok)
            return Declined;
        line_.isBudget = line_.isAutoSubtManual = false;
        line_.budgetId = 0;
        line_.realtzefi = 0;
        line_.relate = Line::notImported;
    }
    if (line_.isBudget)
        line_.realtzefi = amount;

    const bool takesTheSide = amount != 0 && (other != 0 || own == 0);
    own = amount;
    ownAsStored.reset();
    if (takesTheSide && (isPending_ || !line_.kind || line_.kind->side != side)) {
        other = 0;
        otherAsStored.reset();
        Kind kind{side, line_.kind ? line_.kind->number : 0};
        // A stored line keeps to the lists: a number that this side lacks becomes its zero kind, as the opening's
        // repair would make it. A new line's kind is still checked when it is stored.
        if (!isPending_ && !session_.classification().hasKind(kind))
            kind.number = 0;
        line_.kind = kind;
        line_.linkTzefiId = 0;
        fitTypeTo(side);
    }
    return Stored;
}

EditResult FieldChange::putBackSides(const Line& before)
{
    // The switch gave the amount back to the budget that the line was subtracted from; undone, it takes it again,
    // unless that budget has gone meanwhile.
    const bool relinks = before.linkTzefiId <= 0 ||
                         Budget(session_.file(), session_.services().clock).find(before.linkTzefiId).has_value();
    const qint64 link = relinks ? before.linkTzefiId : line_.linkTzefiId;
    if (before.in == line_.in && before.out == line_.out && before.inAsStored == line_.inAsStored &&
        before.outAsStored == line_.outAsStored && before.kind == line_.kind && before.typeNum == line_.typeNum &&
        link == line_.linkTzefiId)
        return Unchanged;
    if (!mayTouchHistory() || !mayMoveResetBalance(line_.date))
        return Declined;
    line_.in = before.in;
    line_.out = before.out;
    line_.inAsStored = before.inAsStored;
    line_.outAsStored = before.outAsStored;
    line_.kind = before.kind;
    line_.typeNum = before.typeNum;
    line_.linkTzefiId = link;
    return Stored;
}

EditResult FieldChange::setFreeText(QString& field, const QString& text, LedgerColumn column)
{
    QString value = fixQuotes(text);
    // An emptied blank is stored again, as a blank, and so is changed today.
    if (value == field)
        return Unchanged;
    if (!mayTouchHistory())
        return Declined;
    cutLongText(value, column, prompts_);
    field = value.isEmpty() ? u" "_s : value;
    return Stored;
}

void FieldChange::fitTypeTo(Side side)
{
    // The type lists count a type number of neither side, and a line without a type, among the incomes: only an
    // expense gives such a line a type of its own.
    if (sideOfType(line_.typeNum).value_or(Side::Income) != side)
        line_.typeNum = session_.classification().undefinedType(side);
}

bool FieldChange::mayTouchHistory() const
{
    return isPending_ || allowsChangeInHistory(session_, line_);
}

bool FieldChange::mayMoveResetBalance(OptionalDate date, const QString& title) const
{
    return !date || !session_.isHistory(date) || !session_.policy().warnsTwice ||
           confirmsBalanceChange(prompts_, title);
}

EditResult FieldChange::refuse(const QString& message) const
{
    prompts_.warn(message);
    return Refused;
}

} // namespace pekova
