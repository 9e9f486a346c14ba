#include "files/DemoLedger.h"

#include "accounts/Banks.h"
#include "accounts/Currency.h"
#include "core/Amounts.h"
#include "core/DataFile.h"
#include "core/FileLock.h"
#include "files/NewFile.h"
#include "platform/Marker.h"

#include <QFile>
#include <QRandomGenerator>

namespace pekova {
namespace {

constexpr int monthsBack = 3;
constexpr int monthsAhead = 4;
constexpr double openingBalance = 24'500;

/// Something that happens every month.
struct Habit {
    std::vector<int> days;
    const char* kind;
    const char* detail;
    const char* typeName;
    double amount;
    /// How far, as a share of the amount, a month that has passed may differ.
    double spread = 0;
};

const std::vector<Habit>& habits()
{
    static const std::vector<Habit> table = {
        {{2, 8}, "+4", "זיכוי כרטיסי אשראי", "מכירות", 17'500, 0.12},
        {{5, 12, 19, 26}, "+1", "הפקדת מזומן", "מכירות", 3'400, 0.3},
        {{21}, "+3", "אירוח עסקי - לקוח קבוע", "שירותים", 6'800, 0.2},
        {{1}, "-6", "שכר דירה לחנות", "שכירות", 7'200},
        {{9}, "-3", "משכורות", "משכורות", 19'400, 0.04},
        {{10, 25}, "-2", "ספק קמח וחומרי גלם", "סחורה וחומרים", 5'900, 0.2},
        {{11}, "-4", "דלק", "דלק", 950, 0.25},
        {{15}, "-6", "מס ערך מוסף", "מס ערך מוסף", 4'300, 0.15},
        {{15}, "-6", "ביטוח לאומי", "ביטוח לאומי", 2'150},
        {{17}, "-6", "חשמל", "חשמל", 1'850, 0.2},
        {{20}, "-7", "החזר הלוואה - תנור", "החזרי הלוואות", 2'600},
        {{23}, "-4", "פרסום ברשת", "פרסום", 1'200, 0.3},
        {{28}, "-0", "עמלות בנק", "עמלות וריבית", 85, 0.3},
    };
    return table;
}

void addMonth(DataFile& file, QDate month, QDate today)
{
    QRandomGenerator random(month.year() * 12 + month.month());
    Statement insert = file.prepare(
        "INSERT INTO pekova (kind, date, origDate, modifDate, confirm, detail, [in], out, relate, UniqueID, TypeNum) "
        "VALUES (?1, ?2, ?2, ?3, ?4, ?5, ?6, ?7, 0, ' ', "
        "coalesce((SELECT TypeNum FROM types WHERE TypeName = ?8), iif(?6 > 0, 500001, 100001)))");
    for (const Habit& habit : habits()) {
        for (const int day : habit.days) {
            const QDate date = month.addDays(day - 1);
            const bool happened = date <= today;
            const double change = happened ? habit.spread * (2 * random.generateDouble() - 1) : 0;
            const double amount = roundAmount(habit.amount * (1 + change));
            const bool isIncome = habit.kind[0] == '+';
            const QString reference = happened ? QString::number(random.bounded(10'000, 99'999)) : u" "_s;
            insert
                .bind(habit.kind, date, today, reference, habit.detail, isIncome ? amount : 0, isIncome ? 0 : amount,
                      habit.typeName)
                .run();
        }
    }
}

/// What the bank would report: the lines up to today, some of them a day late or without their reference, and a
/// commission that the ledger does not know yet.
void addBankRows(DataFile& file, QDate today)
{
    file.exec("CREATE TABLE demoOsh (transactionID INTEGER PRIMARY KEY, accountNum TEXT DEFAULT '104582', date TEXT, "
              "confirm TEXT, description TEXT, [in] REAL, out REAL, balance REAL)");
    file.exec("INSERT INTO demoOsh (date, confirm, description, [in], out) "
              "SELECT iif(id % 5 = 0, date(date, '+1 day'), date), iif(id % 7 = 0, ' ', confirm), detail, [in], out "
              "FROM pekova WHERE date <= ? ORDER BY date, id",
              today);
    file.exec("INSERT INTO demoOsh (date, confirm, description, [in], out) VALUES (?, ' ', 'עמלת פנקס שיקים', 0, 18.5)",
              today.addDays(-3));
    file.exec("UPDATE demoOsh SET balance = (SELECT round(sum([in] - out), 2) FROM demoOsh AS earlier "
              "WHERE (earlier.date, earlier.transactionID) <= (demoOsh.date, demoOsh.transactionID))");
    file.exec("UPDATE defaults SET iBank = ?", storedDemoBank);
}

} // namespace

void createDemoLedger(const QString& path, QDate today)
{
    if (Marker::exists(openFileCaption(path)))
        return;
    QFile::remove(path);
    createDataFile({.path = path, .currency = currencyName(Currency::Shekel), .days = 90, .credit = 15'000}, today);

    DataFile file(path, DataFile::Access::ReadWrite);
    Savepoint change(file);
    const QDate start = QDate(today.year(), today.month(), 1).addMonths(-monthsBack);
    file.exec("UPDATE pekova SET date = ?1, origDate = ?1, [in] = ?2", start.addDays(-1), openingBalance);
    for (int month = 0; month <= monthsBack + monthsAhead; ++month)
        addMonth(file, start.addMonths(month), today);
    addBankRows(file, today);
    change.commit();
}

} // namespace pekova
