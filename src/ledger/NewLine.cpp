#include "ledger/NewLine.h"

#include "classification/Classification.h"
#include "core/Prompts.h"
#include "ledger/Budget.h"

namespace pekova {

Line blankLine(LineTable table, QDate today)
{
    return {.ref = {table}, .modifDate = today, .confirm = u" "_s, .detail = u" "_s, .memo = noColourMemo};
}

Line duplicateOf(const Line& line, QDate today)
{
    return {.ref = {line.ref.table},
            .kind = line.kind,
            .date = line.date,
            .origDate = line.date,
            .refDate = line.refDate,
            .modifDate = today,
            .confirm = line.confirm,
            .detail = line.detail,
            .comment = line.comment,
            .memo = line.memo,
            .in = line.in,
            .out = line.out,
            .typeNum = line.typeNum,
            .relate = line.relate,
            .ownForeColor = line.ownForeColor,
            .ownBackColor = line.ownBackColor};
}

bool completeNewLine(Line& line, const Classification& classification, Prompts& prompts)
{
    const Side side = sideOfLine(line);
    // An amount on the other side of its kind turns the kind, and the type gives way to that side's undefined one.
    std::optional<Side> turned;
    if (line.kind && line.in != 0 && line.kind->side == Side::Expense)
        turned = Side::Income;
    else if (line.kind && line.out != 0 && line.kind->side == Side::Income)
        turned = Side::Expense;
    if (turned)
        line.typeNum = classification.undefinedType(*turned);
    else if (line.typeNum == Line::noType)
        line.typeNum = classification.undefinedType(side);
    line.kind = Kind{turned.value_or(line.kind ? line.kind->side : side), line.kind ? line.kind->number : 0};
    // With both amounts an expense kind turned to the income's side, which cannot hold the expense: the user chooses.
    if (line.kind->side == Side::Income && line.out != 0) {
        prompts.warn(u"סיווג חיובי אינו יכול להשתייך להוצאה"_s);
        return false;
    }
    if (!classification.hasKind(*line.kind)) {
        prompts.warn(unknownKindMessage());
        return false;
    }
    line.origDate = line.date;
    return true;
}

bool asksToDropUndatedLine(Prompts& prompts)
{
    return prompts.show({.text = u"בשורה החדשה אין תאריך. האם ברצונך לבטל את הוספת השורה?"_s,
                         .icon = Message::Icon::None,
                         .buttons = Message::Buttons::YesNo,
                         .title = u"הוספת שורה"_s}) == Answer::Yes;
}

Side sideOfLine(const Line& line)
{
    return line.kind && line.in == 0 && line.out == 0 ? line.kind->side : sideOfAmount(line);
}

QString unknownKindMessage()
{
    return u"הערך בסיווג אינו תואם את הרשימה"_s;
}

} // namespace pekova
