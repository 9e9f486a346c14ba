#include "LargeLedger.h"

#include "core/Amounts.h"
#include "core/FileDefaults.h"
#include "core/Template.h"

#include <QRandomGenerator>

namespace pekova::bench {
namespace {

constexpr int kindsPerSide = 9;
constexpr int namesPerSide = 300;
constexpr int largestExpenseAgorot = 500'000;
constexpr int credit = 200'000;

QList<int> typesOf(const DataFile& file, bool incomes)
{
    QList<int> types;
    for (auto row = file.query(u"SELECT TypeNum FROM types WHERE (TypeNum >= 500000) = ?"_s, incomes); row.next();)
        types << int(row.integer(0));
    return types;
}

void insertLines(DataFile& file, int lines, int variant, QDate today)
{
    const QDate first = today.addYears(-9);
    const qint64 days = first.daysTo(today.addYears(1));
    const QList<int> incomeTypes = typesOf(file, true);
    const QList<int> expenseTypes = typesOf(file, false);
    QRandomGenerator random(variant);
    Statement insert = file.prepare(
        u"INSERT INTO pekova (date, origDate, refDate, modifDate, kind, confirm, detail, [in], out, TypeNum, comment, "
        "zee, relate, UniqueID) VALUES (?1, ?1, ?1, ?1, ?, ?, ?, ?, ?, ?, ?, ' ', 0, ' ')"_s);
    for (int line = 0; line < lines; ++line) {
        // Half as many incomes as expenses, twice as large, keep the balance near zero.
        const bool isIncome = random.bounded(3) == 0;
        const double amount = fromAgorot(1 + random.bounded(largestExpenseAgorot * (isIncome ? 2 : 1)));
        const QList<int>& types = isIncome ? incomeTypes : expenseTypes;
        const QString kind = (isIncome ? u"+%1"_s : u"-%1"_s).arg(random.bounded(kindsPerSide));
        const QString detail = (isIncome ? u"תקבול מלקוח %1"_s : u"תשלום לספק %1"_s).arg(random.bounded(namesPerSide));
        insert
            .bind(first.addDays(days * line / lines), kind, QString::number(100'000 + line), detail,
                  isIncome ? amount : 0, isIncome ? 0 : amount, types[random.bounded(int(types.size()))],
                  line % 5 == 0 ? u"חשבונית %1"_s.arg(line) : u" "_s)
            .run();
    }
}

} // namespace

void writeLargeLedger(const QString& path, int lines, int variant, QDate today)
{
    DataFile file(path, DataFile::Access::Create);
    Savepoint change(file);
    initialiseDataFile(file);
    setFileDefault(file, u"Credit"_s, credit);
    insertLines(file, lines, variant, today);
    file.exec(u"UPDATE pekova SET zee = 'ZZZZZZZZZZ' WHERE id = (SELECT id FROM pekova WHERE date <= ? "
              "ORDER BY date DESC, substr(kind, 1, 1), kind DESC, detail DESC, [in] DESC, out DESC, id DESC)"_s,
              today.addMonths(-1));
    change.commit();
}

} // namespace pekova::bench
