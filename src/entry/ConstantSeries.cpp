#include "entry/ConstantSeries.h"

#include "core/Amounts.h"
#include "core/DataFile.h"
#include "core/Prompts.h"
#include "entry/NewLines.h"
#include "ledger/Budget.h"
#include "ledger/LineDeletion.h"
#include "ledger/LineStore.h"
#include "ledger/ResetLine.h"
#include "platform/Failure.h"

#include <QRegularExpression>

#include <set>

namespace pekova {
namespace {

constexpr int storedBlue = 0xFF0000;

/// The text with its first number raised. Worked digit by digit, since a reference may be longer than any integer.
QString withRaisedNumber(QString text, int by)
{
    static const QRegularExpression firstNumber(u"0*([0-9]+)"_s);
    const auto match = firstNumber.match(text);
    if (!match.hasMatch())
        return text;
    QString digits = match.captured(1);
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        by += digit->digitValue();
        *digit = QChar(u'0' + by % 10);
        by /= 10;
    }
    if (by > 0)
        digits.prepend(QString::number(by));
    return text.replace(match.capturedStart(), match.capturedLength(), digits);
}

Line occurrence(const Constant& constant, int index, QDate base, QDate date)
{
    Line line = withStoredTexts(constant.line);
    line.origDate = base;
    line.date = date;
    if (constant.isConfirmIncrementing)
        line.confirm = withRaisedNumber(line.confirm, index);
    if (constant.isCommentIncrementing)
        line.comment = withRaisedNumber(line.comment, index);
    line.realtzefi = amountOf(line);
    return line;
}

QDate dueDate(const Constant& constant, QDate base)
{
    return constant.isEndOfMonth ? lastDayOfMonth(base) : base;
}

bool avoidsSaturday(const Constant& constant)
{
    return !constant.line.isBudget && !(constant.steps == monthlyStep && constant.isEndOfMonth);
}

/// The line with all that a transaction gives it, except for dates and amounts.
Line withFieldsOf(Line line, const Line& pattern)
{
    line.kind = pattern.kind;
    line.typeNum = pattern.typeNum;
    line.confirm = pattern.confirm;
    line.detail = pattern.detail;
    line.comment = pattern.comment;
    line.refDate = pattern.refDate;
    line.relate = pattern.relate;
    line.isAutoSubtManual = pattern.isAutoSubtManual;
    line.ownForeColor = pattern.ownForeColor;
    line.ownBackColor = pattern.ownBackColor;
    return withStoredTexts(line);
}

/// Without the blanks around it; what is empty then is stored as one blank, like any empty text.
Line withTrimmedComment(Line line)
{
    const auto isBlank = [](QChar c) { return c == u' '; };
    qsizetype from = 0;
    qsizetype to = line.comment.size();
    while (from < to && isBlank(line.comment[from]))
        ++from;
    while (to > from && isBlank(line.comment[to - 1]))
        --to;
    line.comment = line.comment.mid(from, to - from);
    return line;
}

} // namespace

ConstantSeries::ConstantSeries(DataFile& file, Services services)
    : file_(file), services_(services), resetDate_(readResetDate(file))
{}

bool ConstantSeries::add(Constant constant, std::optional<LineRef> converted)
{
    if (constant.line.date < resetDate_ && !asks(u"תאריך ההתחלה שמילאת מוקדם מתאריך האיפוס"_s))
        return false;
    Savepoint change(file_);
    if (constant.saveInDB) {
        if (converted && !settleConverted(*converted))
            return false;
        // The stored transaction keeps its comment without the blanks around it; its lines keep it as typed.
        Constant row = constant;
        row.line = withTrimmedComment(row.line);
        constant.line.clNum = storeConstant(file_, row);
    }
    generate(constant, resetDate_);
    change.commit();
    return true;
}

bool ConstantSeries::edit(const Constant& before, const Constant& after, SumUpdate update)
{
    Savepoint change(file_);
    QString warnings;
    const bool keepsDates = before.steps == after.steps && before.line.date == after.line.date;
    const bool keepsNumbering =
        update != SumUpdate::Unchosen ||
        (before.isEndOfMonth == after.isEndOfMonth && before.isConfirmIncrementing == after.isConfirmIncrementing &&
         before.isCommentIncrementing == after.isCommentIncrementing);
    if (keepsDates && keepsNumbering && before.line.isBudget && after.line.isBudget) {
        updateBudgets(before, after, update);
        generate(after, resetDate_);
        warnings = shorten(before, after);
    } else {
        warnings = changeStatus(before, after);
        warnings += regenerate(before, after);
    }
    // The lines are found by the transaction's number, so it goes last.
    if (after.saveInDB) {
        storeConstant(file_, after);
    } else {
        forgetConstant(file_, after.line.clNum.value());
        warnings.prepend(u"הפעולה הקבועה תמחק מהמאגר.\n"_s);
    }
    if (!confirms(warnings))
        return false;
    change.commit();
    return true;
}

bool ConstantSeries::extend(const Constant& before, const Constant& after)
{
    Savepoint change(file_);
    storeConstant(file_, after);
    QString warnings;
    // Numbers that now grow, or no longer do, are given to the lines that the extension keeps too.
    if (before.isConfirmIncrementing != after.isConfirmIncrementing ||
        before.isCommentIncrementing != after.isCommentIncrementing) {
        warnings = regenerate(before, after);
    } else {
        generate(after, std::max(before.toDate, resetDate_));
        warnings = shorten(before, after);
    }
    if (!confirms(warnings))
        return false;
    change.commit();
    return true;
}

bool ConstantSeries::remove(qint64 number)
{
    Savepoint change(file_);
    if (!confirms(deleteLines(futureLines(number), Deletion::ForGood)))
        return false;
    forgetConstant(file_, number);
    change.commit();
    return true;
}

bool ConstantSeries::removeAll(const std::vector<qint64>& numbers)
{
    if (!confirms(
            u"האם למחוק את הפעולות הקבועות המסומנות, ואת כל השורות עם פעולות אלה בפקובה? \n"
            u"יתכן ובינהן יש שורת תקציב אחת או יותר, מחיקת שורות אלה תגרום למחיקת הקישור לרשומות שהורדו מתקציב. \n"_s))
        return false;
    // Each goes, or stays, whole by itself: one that fails is reported and the others still go.
    for (const qint64 number : numbers) {
        guarded(services_.prompts, [&] {
            Savepoint change(file_);
            deleteLines(futureLines(number), Deletion::ForGood);
            forgetConstant(file_, number);
            change.commit();
        });
    }
    return true;
}

bool ConstantSeries::settleConverted(LineRef converted)
{
    LineStore store(file_, services_.clock);
    const auto line = store.find(converted);
    if (!line || line->date <= resetDate_)
        return true;
    if (!services_.prompts.askYesNo(u" ? האם למחוק את השורה המקורית מהפקובה "_s)) {
        Line kept = *line;
        if (kept.ownForeColor == Line::noColour) {
            kept.ownForeColor = storedBlue;
            store.update(*line, kept);
        }
        return true;
    }
    if (!file_.exists(u"SELECT 1 FROM pekova WHERE id <> ?"_s, converted.id)) {
        services_.prompts.warn(u"יש להשאיר לפחות שורה אחת בפקובה"_s);
        return false;
    }
    deleteAfterReset(std::array{*line});
    return true;
}

/// Writes the occurrences after the date that the ledger lacks. It knows them by their base date, in `origDate`.
void ConstantSeries::generate(const Constant& constant, OptionalDate after, const std::vector<Line>& replaced)
{
    if (!constant.line.date || !constant.toDate)
        throw Failure(u"יש למלא תאריך התחלה"_s);
    std::set<OptionalDate> existing;
    if (constant.line.clNum) {
        for (const Line& line : readLines(file_, LineTable::Ledger, u"ConstantLineNum = ?"_s, {*constant.line.clNum}))
            existing.insert(line.origDate);
    }
    LineStore store(file_, services_.clock);
    QDate date;
    int index = 0;
    for (QDate base = *constant.line.date;; base = addSteps(base, constant.steps)) {
        // Saturday's line has moved here, and a daily series has one line a day.
        if (constant.steps == dailyStep && date == base)
            continue;
        date = dueDate(constant, base);
        if (date > *constant.toDate)
            return;
        const bool exists = existing.contains(base);
        const bool moves = avoidsSaturday(constant) && date.dayOfWeek() == Qt::Saturday;
        // A reset date on a Saturday must not swallow a replaced line that stood on the Sunday after it.
        const bool stoodAfter = moves && date == after && std::ranges::count(replaced, base, &Line::origDate) > 0;
        const bool isWanted = !exists && (date > after || stoodAfter);
        if (moves && (exists || isWanted))
            date = date.addDays(1);
        if (isWanted) {
            const LineRef added = store.insert(occurrence(constant, index, base, date));
            if (constant.line.isBudget)
                file_.exec(u"UPDATE pekova SET TzefiID = id WHERE id = ?"_s, added.id);
        }
        ++index;
    }
}

std::vector<Line> ConstantSeries::futureLines(qint64 number, OptionalDate after) const
{
    std::vector<Line> lines = readLines(file_, LineTable::Ledger, u"ConstantLineNum = ?"_s, {number});
    std::erase_if(lines, [&](const Line& line) { return line.date <= std::max(after, resetDate_); });
    return lines;
}

/// Gives what the user must be told before this is committed.
QString ConstantSeries::deleteLines(const std::vector<Line>& lines, Deletion deletion)
{
    if (lines.empty())
        return {};
    deleteAfterReset(lines);
    const bool isForGood = deletion == Deletion::ForGood;
    QString warning =
        isForGood ? u"האם למחוק את הפעולה הקבועה וכל השורות שלה.\n"_s : u"שורה אחת או יותר ימחקו ויוחלפו.\n"_s;
    if (std::ranges::any_of(lines, &Line::isBudget)) {
        warning +=
            isForGood
                ? u"פעולה זו מכילה שורות תקציב, מחיקת שורות אלה תגרום למחיקת הקשר לרשומות שהורדו מתקציב.\n"_s
                : u"בינהן יש שורת תקציב אחת או יותר, מחיקת שורות אלה תגרום למחיקת הקישור לרשומות שהורדו מתקציב.\n"_s;
    }
    return warning;
}

/// The lines lie after the reset date, so the reset line stays where it is, and the budgets of history keep theirs.
void ConstantSeries::deleteAfterReset(std::span<const Line> lines)
{
    Budget budget(file_, services_.clock);
    for (const Line& line : lines)
        budget.addToRemainder(line.linkTzefiId, amountOf(line));
    deleteStoredLines(file_, services_.clock, lines, BudgetUpdate::Ignore);
}

QString ConstantSeries::regenerate(const Constant& before, const Constant& after)
{
    const OptionalDate dayBeforeStart = before.line.date ? OptionalDate(before.line.date->addDays(-1)) : std::nullopt;
    const std::vector<Line> replaced = futureLines(before.line.clNum.value(), dayBeforeStart);
    const QString warning = deleteLines(replaced, Deletion::ToReplace);
    generate(after, resetDate_, replaced);
    return warning;
}

/// What replacing the lines does to budgets. Deleting them is what gives their amounts back.
QString ConstantSeries::changeStatus(const Constant& before, const Constant& after)
{
    const qint64 number = before.line.clNum.value();
    if (before.line.isBudget && after.line.isBudget)
        return {};
    if (before.line.isBudget) {
        // Its lines of history stay budget lines, but nothing is subtracted from any of its lines any more.
        Budget budget(file_, services_.clock);
        for (const Line& line : readLines(file_, LineTable::Ledger, u"ConstantLineNum = ?"_s, {number})) {
            if (line.budgetId > 0)
                budget.releaseLinesOf(line.budgetId);
        }
        return u"שורות התקציב יהפכו לשורות רגילות והקישורים אליהן יתבטלו.\n"_s;
    }
    if (std::ranges::none_of(futureLines(number), [](const Line& line) { return line.linkTzefiId != 0; }))
        return {};
    return u"שורה אחת או יותר מאלו שעומדות להשתנות הורדו משורות תקציב. "_s +
           (after.line.isBudget ? u"כדי להפוך אותן עצמן לשורות תקציב יבוטלו לפני כן ההורדות.\n"_s
                                : u"שורות התקציב יעודכנו.\n"_s);
}

/// In place, so that the lines keep their ids and what was subtracted from them stays linked.
void ConstantSeries::updateBudgets(const Constant& before, const Constant& after, SumUpdate update)
{
    LineStore store(file_, services_.clock);
    Budget budget(file_, services_.clock);
    const bool countsSubtractions = update == SumUpdate::BeforeSubtractions;
    for (const Line& line : futureLines(after.line.clNum.value())) {
        if (countsSubtractions && line.budgetId == 0) {
            deleteAfterReset(std::array{line});
            continue;
        }
        Line changed = withFieldsOf(line, withTrimmedComment(after.line));
        if (before.isEndOfMonth != after.isEndOfMonth && line.origDate) {
            if (const QDate date = dueDate(after, *line.origDate); date > resetDate_)
                changed.date = date;
        }
        changed.realtzefi =
            roundAmount(amountOf(after.line) - (countsSubtractions ? budget.subtractedFrom(line.budgetId) : 0));
        changed.in = changed.out = 0;
        changed.inAsStored = changed.outAsStored = std::nullopt;
        (sideOfAmount(after.line) == Side::Income ? changed.in : changed.out) = std::max(changed.realtzefi, 0.0);
        store.update(line, changed);
        budget.addToRemainder(line.linkTzefiId, amountOf(line) - amountOf(changed));
    }
}

QString ConstantSeries::shorten(const Constant& before, const Constant& after)
{
    if (after.toDate >= before.toDate)
        return {};
    std::vector<Line> beyond = futureLines(after.line.clNum.value(), after.toDate);
    // What falls due on a last day that is a Saturday stands on the Sunday, and no extension would write it again.
    if (const QDate last = after.toDate.value(); avoidsSaturday(after) && last.dayOfWeek() == Qt::Saturday) {
        std::erase_if(beyond, [&](const Line& line) {
            return line.date == last.addDays(1) && line.origDate && dueDate(after, *line.origDate) == last;
        });
    }
    return deleteLines(beyond, Deletion::ToReplace);
}

bool ConstantSeries::confirms(const QString& warnings) const
{
    return warnings.isEmpty() || asks(warnings + u"האם ברצונך להמשיך?"_s);
}

bool ConstantSeries::asks(const QString& question) const
{
    // A plain question, without an icon.
    return services_.prompts.show(
               {.text = question, .icon = Message::Icon::None, .buttons = Message::Buttons::OkCancel}) == Answer::Ok;
}

} // namespace pekova
