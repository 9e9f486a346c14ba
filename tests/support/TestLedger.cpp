#include "support/TestLedger.h"

#include "core/Template.h"

namespace pekova::test {
namespace {

constexpr int firstIncomeCategory = 500'000;

} // namespace

TestLedger::TestLedger(const QString& name) : DataFile(inHome(name), Access::Create)
{
    exec(u"PRAGMA synchronous = OFF"_s);
    initialiseDataFile(*this);
}

qint64 TestLedger::add(const TestLine& line)
{
    const bool isIncome = line.kind.isEmpty() ? line.amount >= 0 : line.kind.startsWith(u'+');
    const QDate date = day(line.date);
    QVariantMap values{{"kind", line.kind.isEmpty() ? (isIncome ? u"+0"_s : u"-0"_s) : line.kind},
                       {"date", date},
                       {"origDate", date},
                       {"modifDate", date},
                       {"confirm", line.confirm},
                       {"detail", line.detail},
                       {"in", isIncome ? line.amount : 0.0},
                       {"out", isIncome ? 0.0 : std::abs(line.amount)},
                       {"TypeNum", line.typeNum ? line.typeNum : (isIncome ? 500'001 : 100'001)},
                       {"zee", " "},
                       {"relate", 0},
                       {"UniqueID", " "}};
    for (const QString& column : values.keys())
        if (line.more.keys().contains(column, Qt::CaseInsensitive))
            values.remove(column);
    values.insert(line.more);
    return addRow(line.table, values);
}

qint64 TestLedger::add(const QString& date, double amount, const QString& detail)
{
    return add(TestLine{date, amount, detail});
}

qint64 TestLedger::addResetLine(const QString& date, double amount, const QString& detail)
{
    return add({.date = date, .amount = amount, .detail = detail, .more = {{"zee", "ZZZZZZZZZZ"}}});
}

qint64 TestLedger::addRow(const QString& table, const QVariantMap& values)
{
    Statement row = prepare(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(quotedName(table), quotedNames(values.keys()),
                                                                     QStringList(values.size(), u"?"_s).join(u',')));
    for (const QVariant& value : values)
        row.append(value);
    row.run();
    return lastInsertedId();
}

void TestLedger::addKind(const QString& id, const QString& name)
{
    exec(u"DELETE FROM category WHERE id = ?"_s, id);
    addRow(u"category"_s, {{"id", id}, {"category", name}});
}

void TestLedger::addCategory(int categoryNum, const QString& name)
{
    exec(u"DELETE FROM typesCategories WHERE CategoryNum = ?"_s, categoryNum);
    addRow(
        u"typesCategories"_s,
        {{"CategoryNum", categoryNum}, {"CategoryName", name}, {"InOut", categoryNum >= firstIncomeCategory ? 1 : 2}});
}

void TestLedger::addType(int typeNum, const QString& name)
{
    const int categoryNum = typeNum / 1000 * 1000;
    if (!exists(u"SELECT 1 FROM typesCategories WHERE CategoryNum = ?"_s, categoryNum))
        addCategory(categoryNum, u"קטגוריה %1"_s.arg(categoryNum));
    exec(u"DELETE FROM types WHERE TypeNum = ?"_s, typeNum);
    addRow(u"types"_s, {{"TypeNum", typeNum}, {"TypeName", name}, {"CategoryNum", categoryNum}});
}

void TestLedger::set(qint64 id, const QString& column, const QVariant& value)
{
    exec(u"UPDATE pekova SET %1 = ? WHERE id = ?"_s.arg(quotedName(column)), value, id);
}

int TestLedger::count(const QString& table) const
{
    return *value<int>(u"SELECT count(*) FROM "_s + quotedName(table));
}

QStringList TestLedger::rows(const QString& sql) const
{
    return rowsOf(*this, sql);
}

QStringList rowsOf(const DataFile& file, const QString& sql)
{
    QStringList rows;
    for (auto row = file.query(sql); row.next();) {
        QStringList cells;
        for (int column = 0; column < row.columnCount(); ++column) {
            const QVariant cell = row.value(column);
            cells << (cell.typeId() == QMetaType::Double ? QString::number(cell.toDouble(), 'g', 15) : cell.toString());
        }
        rows << cells.join(u'|');
    }
    return rows;
}

} // namespace pekova::test
