#include "ledger/Saturday.h"

#include "core/Prompts.h"

namespace pekova {

QDate checkSaturday(Prompts& prompts, QDate date)
{
    const bool moves = date.dayOfWeek() == Qt::Saturday &&
                       prompts.askYesNo(u"התאריך שהקלדת הינו שבת, האם ברצונך להעביר את הפעולה ליום ראשון?"_s);
    return moves ? date.addDays(1) : date;
}

} // namespace pekova
