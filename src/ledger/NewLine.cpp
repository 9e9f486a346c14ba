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

std::optional<Line> completeNewLine(Line line, const Classification& classification, Prompts& prompts)
{
    const Side side = sideOfLine(line);
    if (line.typeNum == Line::noType || (line.kind && line.kind->side != side))
        line.typeNum = classification.undefinedType(side);
    line.kind = Kind{side, line.kind ? line.kind->number : 0};
    line.origDate = line.date;
    if (classification.hasKind(*line.kind))
        return line;
    prompts.warn(unknownKindMessage());
    return {};
}

bool asksToDropUndatedLine(Prompts& prompts)
{
    return prompts.show({.text = u"בשורה החדשה אין תאריך. האם ברצונך לבטל את הוספת השורה?"_s,
                         .icon = Message::Icon::Question,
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
