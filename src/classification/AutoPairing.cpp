#include "classification/AutoPairing.h"

#include "core/DataFile.h"

#include <algorithm>

namespace pekova {

AutoPairing AutoPairing::load(const DataFile& file)
{
    AutoPairing pairing;
    const auto method = file.value<QString>(u"SELECT AutoPairMethod FROM defaults"_s);
    pairing.method = method == u"details"_s    ? Method::Details
                     : method == u"comments"_s ? Method::Comments
                                               : Method::Off;
    Statement row = file.prepare(u"SELECT fldText, isIncome, kind, typenum FROM autoPair ORDER BY fldText"_s);
    while (row.next()) {
        const int typeNum = row.text(3).toInt();
        pairing.rules.push_back({row.text(0),
                                 row.flag(1) ? Side::Income : Side::Expense,
                                 {Kind::parse(row.text(2)), typeNum > 0 ? std::optional(typeNum) : std::nullopt}});
    }
    return pairing;
}

Pairing AutoPairing::pairingFor(const QString& detail, const QString& comment, Side side,
                                const Classification& lists) const
{
    const QString& text = method == Method::Comments ? comment : detail;
    const auto rule = std::ranges::find_if(
        rules, [&](const AutoPairRule& each) { return each.side == side && each.fldText == text; });
    if (method == Method::Off || rule == rules.end())
        return {};
    Pairing pairing = rule->gives;
    if (pairing.kind && !lists.hasKind(*pairing.kind))
        pairing.kind.reset();
    if (pairing.typeNum && !lists.findType(*pairing.typeNum))
        pairing.typeNum.reset();
    return pairing;
}

} // namespace pekova
