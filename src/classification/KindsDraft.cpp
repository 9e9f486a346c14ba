#include "classification/KindsDraft.h"

#include "core/DataFile.h"

namespace pekova {

namespace {

constexpr int defaultPairs = 9;

} // namespace

int KindsDraft::addPair()
{
    int number = 0;
    for (const Side side : sides) {
        if (!half(side).empty())
            number = std::max(number, half(side).back().number + 1);
    }
    for (const Side side : sides)
        half(side).push_back(newEntry(side, number));
    return int(half(Side::Income).size()) - 1;
}

QString KindsDraft::codeOf(Side side, const ListEntry& entry) const
{
    return Kind{side, entry.number}.shown();
}

Refusal KindsDraft::renameRefusal(int row) const
{
    return row == 0 ? u"זהו סיווג מיוחד שאינו ניתן לעריכה"_s : Refusal();
}

Refusal KindsDraft::remove(Side, int row, const DataFile& file)
{
    if (row < defaultPairs)
        return u"לא ניתן למחוק סיווגי ברירת מחדל"_s;
    if (row != rowCount() - 1)
        return u"לא ניתן למחוק סיווג מאמצע טבלה"_s;

    std::vector<Kind> pair;
    for (const Side side : sides) {
        if (const ListEntry* last = entry(side, row))
            pair.push_back({side, last->number});
    }
    if (std::ranges::any_of(
            pair, [&](Kind kind) { return isUsedBetween(file, Classifier::Kind, kind.stored(), kind.stored()); }))
        return u"לא ניתן למחוק סיווג הנמצא בשימוש בקובץ הפקובה"_s;
    for (const Kind kind : pair) {
        dropRulesOf(kind.stored());
        half(kind.side).pop_back();
    }
    return {};
}

void KindsDraft::fill(const Classification& lists)
{
    for (const KindRecord& kind : lists.kinds) {
        half(kind.id.side)
            .push_back(
                {kind.id.number, kind.name, kind.foreColor, kind.backColor, kind.isOpenInvoice, kind.isForecast});
    }
}

void KindsDraft::writeRows(DataFile& file) const
{
    file.exec(u"DELETE FROM category"_s);
    for (const Side side : sides) {
        for (const ListEntry& kind : half(side)) {
            file.exec(u"INSERT INTO category (id, category, foreColor, backColor, isOpenInvoice, isForecast) "
                      "VALUES (?, ?, ?, ?, ?, ?)"_s,
                      Kind{side, kind.number}.stored(), storedName(kind), kind.foreColor, kind.backColor,
                      kind.isOpenInvoice, kind.isForecast);
        }
    }
}

} // namespace pekova
