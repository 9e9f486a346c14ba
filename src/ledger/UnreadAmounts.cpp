#include "ledger/UnreadAmounts.h"

#include "core/Amounts.h"
#include "core/DataFile.h"
#include "core/Prompts.h"

namespace pekova {

QString amountText(const Line& line, Side side)
{
    const auto& asStored = amountAsStored(line, side);
    return asStored ? asStored->toString() : formatSum(side == Side::Income ? line.in : line.out);
}

bool hasUnreadAmount(const Line& line)
{
    return line.inAsStored || line.outAsStored;
}

qsizetype countUnreadAmounts(const std::vector<Line>& lines)
{
    return std::ranges::count_if(lines, hasUnreadAmount);
}

qsizetype countUnreadAmounts(const DataFile& file)
{
    return file.value<qsizetype>(u"SELECT count(*) FROM pekova WHERE "_s + hasUnreadAmountCondition).value();
}

void tellOfUnreadAmounts(Prompts& prompts, qsizetype lines)
{
    if (lines == 0)
        return;
    const QString which =
        lines == 1 ? u"בשורה אחת הסכום השמור אינו מספר"_s : u"ב-%1 שורות הסכום השמור אינו מספר"_s.arg(lines);
    prompts.warn(which + u".\nסכום כזה נספר כ-0 בסיכומים, והוא נשאר בקובץ כפי שהוא."_s);
}

} // namespace pekova
