#include "workbook/RateStore.h"

#include "core/JetConversion.h"

#include <QDir>

#include <set>

namespace pekova {

namespace {

QString pathIn(const QString& folder)
{
    return QDir(folder).filePath(u"currency.mdb"_s);
}

QString converted(const QString& path)
{
    convertIfJet(path);
    return path;
}

/// The rate columns for a statement, each after a comma.
QString columnList(const QString& afterEach = {})
{
    QString list;
    for (const RateColumn& currency : rateColumns)
        list += u", "_s + currency.column + afterEach;
    return list;
}

} // namespace

RateStore::RateStore(const QString& folder) : file_(converted(pathIn(folder)), DataFile::Access::Create)
{
    file_.exec("CREATE TABLE IF NOT EXISTS ExchangeRates (ExchangeDate TEXT PRIMARY KEY" +
               columnList(u" REAL DEFAULT 0"_s) + ")");
}

bool RateStore::existsIn(const QString& folder)
{
    return QFile::exists(pathIn(folder));
}

OptionalDate RateStore::newestDate() const
{
    return file_.value<QDate>("SELECT MAX(ExchangeDate) FROM ExchangeRates");
}

std::vector<DayRates> RateStore::days() const
{
    std::vector<DayRates> days;
    Statement rows = file_.query("SELECT ExchangeDate" + columnList() + " FROM ExchangeRates ORDER BY ExchangeDate");
    while (rows.next()) {
        const OptionalDate date = rows.date(0);
        if (!date)
            continue;
        DayRates& day = days.emplace_back(DayRates{*date});
        for (int column = 1; std::optional<double> & rate : day.rates) {
            if (!rows.isNull(column))
                rate = rows.real(column);
            ++column;
        }
    }
    return days;
}

void RateStore::addNewer(const std::vector<DayRates>& days)
{
    Savepoint change(file_);
    // The rates begin after this day; an empty store starts from it.
    const QDate newest = newestDate().value_or(QDate(1988, 1, 1));
    Statement insert = file_.prepare("INSERT INTO ExchangeRates (ExchangeDate" + columnList() + ") VALUES (?" +
                                     u", ?"_s.repeated(rateColumns.size()) + ")");
    std::set<QDate> added;
    for (const DayRates& day : days) {
        if (day.date <= newest || !added.insert(day.date).second)
            continue;
        insert.bind(day.date);
        for (const std::optional<double>& rate : day.rates)
            insert.append(rate);
        insert.run();
    }
    change.commit();
}

} // namespace pekova
