#include "view/FilterSentence.h"

#include "core/Amounts.h"
#include "ledger/LedgerSession.h"
#include "view/LedgerFilters.h"

namespace pekova {
namespace {

QString subTotalsPhrase(const Grouping& grouping)
{
    const std::array periods{u"יומיים "_s, u"שבועיים "_s, u"חודשיים "_s};
    const QString period = isDateColumn(grouping.column) ? periods[static_cast<size_t>(grouping.period)] : QString();
    return u"סיכומי ביניים "_s + period + u"לפי "_s + columnHeader(grouping.column);
}

QString linesPhrase(const LedgerFilters& filters)
{
    const auto side = filters.isOn(Filter::Sum) ? filters.criteria().sum.side : std::nullopt;
    QString phrase = !side ? u"תנועות"_s : side == Side::Income ? u"הכנסות"_s : u"הוצאות"_s;
    if (filters.isOn(Filter::Budget))
        phrase += u" תקציב"_s;
    if (filters.isOn(Filter::Constant))
        phrase += u" קבועות"_s;
    if (filters.isOn(Filter::Imported))
        phrase += u" מיובאות"_s;
    return phrase;
}

QString sumPhrase(const Bounds<double>& amounts)
{
    const QString from = formatSum(amounts.from.value_or(0));
    const QString to = formatSum(amounts.to.value_or(0));
    if (!amounts.to)
        return u" החל מסכום "_s + from;
    if (!amounts.from)
        return u" עד לסכום "_s + to;
    return from == to ? u" עם סכום "_s + from : u" בין סכום "_s + from + u" לסכום "_s + to;
}

QString kindsPhrase(const std::optional<std::set<Kind>>& kinds, const Classification& lists)
{
    if (!kinds || kinds->size() != 1)
        return u" בסיווגים שונים"_s;
    return u" בסיווג "_s + kinds->begin()->stored() + u' ' + lists.kindName(*kinds->begin());
}

QString typesPhrase(const std::set<int>& types, const Classification& lists)
{
    return types.size() == 1 ? u" מסוג "_s + lists.typeText(*types.begin(), false) : u" מסוגים שונים"_s;
}

QString datesPhrase(const QString& columnWord, const DateRange& range)
{
    const QString word = columnWord.isEmpty() ? u" "_s : u' ' + columnWord + u' ';
    if (!range.to)
        return u" החל מתאריך"_s + word + formatDate(range.from);
    if (!range.from)
        return u" עד תאריך"_s + word + formatDate(range.to);
    if (range.from == range.to)
        return u" עם תאריך"_s + word + formatDate(range.from);
    return u" בין תאריך"_s + word + formatDate(range.from) + u" לתאריך"_s + word + formatDate(range.to);
}

QString termsPhrase(const Terms& terms)
{
    const auto quoted = [&](int box) -> QString { return u'\'' + terms.contained.value(box) + u'\''; };
    return u"עם "_s + quoted(0) + (terms.contained.value(1).isEmpty() ? QString() : u" או "_s + quoted(1));
}

} // namespace

QString filterSentence(const LedgerFilters& filters)
{
    const FilterCriteria& criteria = filters.criteria();
    const Classification& lists = filters.session().classification();
    QString sentence = linesPhrase(filters);
    if (filters.isOn(Filter::Sum))
        sentence += sumPhrase(criteria.sum.amounts);
    if (filters.isOn(Filter::Kind))
        sentence += kindsPhrase(criteria.kinds, lists);
    if (filters.isOn(Filter::Type))
        sentence += typesPhrase(criteria.types, lists);
    for (const DateFilter& each : dateFilters) {
        if (filters.isOn(each.filter))
            sentence += datesPhrase(each.word, criteria.datesOf(each.filter));
    }
    if (filters.isOn(Filter::Details))
        sentence += u' ' + termsPhrase(criteria.details) + u" בשדה הפרטים"_s;
    if (filters.isOn(Filter::Confirm)) {
        sentence += (filters.isOn(Filter::Details) ? u" ו"_s : u" "_s) + termsPhrase(criteria.confirm.terms) +
                    u" בשדה האסמכתא"_s;
    }
    if (!filters.isSubTotalsMode())
        return sentence;
    const QString totals = subTotalsPhrase(filters.grouping());
    return filters.grouping().isSubTotalsOnly ? totals + u" עבור "_s + sentence : sentence + u" עם "_s + totals;
}

} // namespace pekova
