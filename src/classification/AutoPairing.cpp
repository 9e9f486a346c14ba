#include "classification/AutoPairing.h"

#include "classification/ClassifiedTables.h"
#include "core/FileDefaults.h"
#include "core/Texts.h"
#include "platform/Trace.h"

#include <QHash>

#include <algorithm>

namespace pekova {

namespace {

using Method = AutoPairing::Method;

const QString methodColumn = u"AutoPairMethod"_s;
/// Before the name of the field while pairing is off.
constexpr char16_t offMark = u'_';

QString methodName(Method field)
{
    return field == Method::Details ? u"details"_s : field == Method::Comments ? u"comments"_s : u"unused"_s;
}

Method methodNamed(const QString& name)
{
    for (const Method field : {Method::Details, Method::Comments}) {
        if (name == methodName(field))
            return field;
    }
    return Method::Off;
}

QString storedMethod(const DataFile& file)
{
    return fileDefault<QString>(file, methodColumn).value_or(QString());
}

Pairing withinLists(Pairing pairing, const Classification& lists)
{
    if (pairing.kind && !lists.hasKind(*pairing.kind))
        pairing.kind.reset();
    if (pairing.typeNum && !lists.findType(*pairing.typeNum))
        pairing.typeNum.reset();
    return pairing;
}

/// What a file's rules come to when each is applied over those before it.
class MergedRules {
public:
    explicit MergedRules(const DataFile& file)
    {
        const Classification lists = Classification::load(file);
        for (const AutoPairRule& rule : readAutoPairRules(file)) {
            const Pairing gives = withinLists(rule.gives, lists);
            Pairing& merged = pairings_[keyOf(rule.fldText, rule.side)];
            if (gives.kind)
                merged.kind = gives.kind;
            if (gives.typeNum)
                merged.typeNum = gives.typeNum;
        }
    }

    bool isEmpty() const { return pairings_.isEmpty(); }
    Pairing find(const QString& text, Side side) const { return pairings_.value(keyOf(text, side)); }

private:
    using Key = std::pair<QString, bool>;
    static Key keyOf(const QString& text, Side side) { return {text.toLower(), side == Side::Income}; }

    QHash<Key, Pairing> pairings_;
};

/// One scan serves all rules, and only lines that differ are written: this runs at every reading of the ledger.
void applyToTable(DataFile& file, QStringView table, QStringView column, const MergedRules& rules)
{
    std::vector<std::pair<qint64, Pairing>> changes;
    Statement line = file.prepare(
        u"SELECT id, %2, kind, TypeNum FROM %1 WHERE %2 IN (SELECT fldText FROM autoPair)"_s.arg(table, column));
    while (line.next()) {
        const auto kind = Kind::parse(line.text(2));
        const Pairing gives = kind ? rules.find(line.text(1), kind->side) : Pairing();
        if ((gives.kind && gives.kind != kind) || (gives.typeNum && gives.typeNum != line.get<int>(3)))
            changes.emplace_back(line.integer(0), gives);
    }
    Statement update = file.prepare(
        u"UPDATE %1 SET kind = coalesce(?, kind), TypeNum = coalesce(?, TypeNum) WHERE id = ?"_s.arg(table));
    for (const auto& [id, gives] : changes)
        update.bind(gives.kind ? std::optional(gives.kind->stored()) : std::nullopt, gives.typeNum, id).run();
}

} // namespace

AutoPairing AutoPairing::load(const DataFile& file)
{
    QString name = storedMethod(file);
    AutoPairing pairing{methodNamed(name), readAutoPairRules(file), methodNamed(name.remove(offMark))};
    std::ranges::stable_sort(pairing.rules, [](const AutoPairRule& a, const AutoPairRule& b) {
        return a.fldText.compare(b.fldText, Qt::CaseInsensitive) < 0;
    });
    return pairing;
}

Pairing AutoPairing::pairingFor(const QString& detail, const QString& comment, Side side,
                                const Classification& lists) const
{
    const QString& text = method == Method::Comments ? comment : detail;
    const auto rule = std::ranges::find_if(
        rules, [&](const AutoPairRule& each) { return each.side == side && each.fldText == text; });
    return method == Method::Off || rule == rules.end() ? Pairing() : withinLists(rule->gives, lists);
}

Pairing AutoPairing::pairingInFile(const DataFile& file, const QString& detail, const QString& comment, Side side)
{
    const Method method = methodNamed(storedMethod(file));
    if (method == Method::Off)
        return {};
    return MergedRules(file).find(method == Method::Comments ? comment : detail, side);
}

std::optional<AutoPairRule> AutoPairing::ruleFor(const QString& detail, const QString& comment, Side side) const
{
    const QString& text = chosenField == Method::Comments ? comment : detail;
    if (chosenField == Method::Off || text.isEmpty())
        return {};
    return AutoPairRule{text, side, {}};
}

std::optional<RuleFault> findFault(const AutoPairRule& rule)
{
    const auto& [kind, typeNum] = rule.gives;
    const bool isIncome = rule.side == Side::Income;
    if (!kind && !typeNum)
        return RuleFault{RuleFault::Where::Whole, u"יש למלא את כל פרטי השיוך האוטומטי"_s};
    if (kind && kind->side != rule.side) {
        return RuleFault{RuleFault::Where::Kind, isIncome
                                                     ? u"שיוך אוטומטי של הכנסה אינו יכול להיות משוייך לסיווג שלילי"_s
                                                     : u"שיוך אוטומטי של הוצאה אינו יכול להיות משוייך לסיווג חיובי"_s};
    }
    if (typeNum && (isIncome ? *typeNum < firstIncomeType : *typeNum > firstIncomeType)) {
        return RuleFault{RuleFault::Where::Type, isIncome
                                                     ? u"שיוך אוטומטי של הכנסה אינו יכול להיות משוייך לסוג שלילי"_s
                                                     : u"שיוך אוטומטי של הוצאה אינו יכול להיות משוייך לסוג חיובי"_s};
    }
    return {};
}

std::vector<AutoPairRule> readAutoPairRules(const DataFile& file)
{
    std::vector<AutoPairRule> rules;
    Statement row = file.prepare(u"SELECT fldText, isIncome, kind, typenum FROM autoPair ORDER BY fldText, rowid"_s);
    while (row.next()) {
        const int typeNum = row.text(3).toInt();
        rules.push_back({row.text(0),
                         row.flag(1) ? Side::Income : Side::Expense,
                         {Kind::parse(row.text(2)), typeNum > 0 ? std::optional(typeNum) : std::nullopt}});
    }
    return rules;
}

void saveAutoPairRules(DataFile& file, const std::vector<AutoPairRule>& rules)
{
    const Trace trace("saveAutoPairRules");
    Savepoint change(file);
    file.exec(u"DELETE FROM autoPair"_s);
    for (const auto& [text, side, gives] : rules) {
        file.exec(u"INSERT INTO autoPair (fldText, isIncome, kind, typenum) VALUES (?, ?, ?, ?)"_s, fixQuotes(text),
                  side == Side::Income, gives.kind ? gives.kind->stored() : u""_s,
                  gives.typeNum ? QString::number(*gives.typeNum) : u""_s);
    }
    change.commit();
}

void saveAutoPairMethod(DataFile& file, Method field, bool isOn)
{
    const bool isRemembered = !isOn && field != Method::Off;
    setFileDefault(file, methodColumn, isRemembered ? QString(QChar(offMark) + methodName(field)) : methodName(field));
}

void applyAutoPairs(DataFile& file)
{
    const Trace trace("applyAutoPairs");
    const Method method = methodNamed(storedMethod(file));
    if (method == Method::Off)
        return;
    const MergedRules rules(file);
    if (rules.isEmpty())
        return;
    Savepoint change(file);
    for (const QStringView table : classifiedTables)
        applyToTable(file, table, method == Method::Comments ? QStringView(u"comment") : u"detail", rules);
    change.commit();
}

} // namespace pekova
