#include "core/FileDefaults.h"
#include "core/FileLock.h"
#include "core/Maintenance.h"
#include "core/Password.h"
#include "core/Schema.h"
#include "core/Texts.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "reports/bank/DailyDetail.h"
#include "reports/groups/MergedCredits.h"
#include "reports/groups/MergedFile.h"
#include "support/TestLedger.h"
#include "workbook/RateStore.h"
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace pekova::test {
namespace {

class GroupsTest : public ServicesTest {
protected:
    TestLedger a{"a.qdlx"};
    TestLedger b{"b.qdlx"};
};

TEST_F(GroupsTest, AnOlderGroupFileLosesItsMissingFilesAndItsReadablePassword)
{
    IniFile ini(settings.pathOf("merge.ini"));
    const QString key = encodeCharCodes("Protectedandencryptedfile");
    ini.setValues("files", {{key, encodeCharCodes("1234")}, {"file1", a.path() + "x"}, {"file2", b.path()}});
    ini.setValues("files2", {{"name", "ריקה"}, {key, encodeCharCodes("Passwordwasnotcreated")}});
    ini.setValues("files4", {{"name", "אחרי הפער"}, {"file1", a.path()}});
    // The unnamed group is named as the file has it.
    prompts.expect("מקבוצה :\n?\nמופיע בקובץ התצורה אולם אינו קיים");
    const FileGroups first = FileGroups::readIni(settings, prompts);
    // The first read already puts the hash in place of the codes, before anything is saved.
    QFile stored(ini.path());
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_FALSE(stored.readAll().contains(encodeCharCodes("1234").toLatin1()));
    EXPECT_EQ(ini.value("files", key), first.groups[0].passwordHash);
    prompts.expect("מופיע בקובץ התצורה אולם אינו קיים");
    EXPECT_EQ(FileGroups::readIni(settings, prompts).groups[0].passwordHash, first.groups[0].passwordHash);
    first.save(settings);

    const FileGroups read = FileGroups::readIni(settings, prompts);
    ASSERT_EQ(read.groups.size(), 2);
    EXPECT_EQ(read.groups[0].name, "קבוצה ללא שם");
    EXPECT_EQ(ini.value("files", "file1"), b.path());
    EXPECT_TRUE(ini.value("files", key).startsWith("$argon2id"));
    EXPECT_TRUE(passwordMatches(read.groups[0].passwordHash, "1234"));
    EXPECT_EQ(read.groups[1].passwordHash, "");

    // A name keeps its blanks, and a break in it cannot begin another key.
    FileGroups{{{"בית  ועסק\n[files2]", {{a.path()}}}}}.save(settings);
    EXPECT_EQ(ini.value("files", "name"), "בית  ועסק [files2]");
}

TEST_F(GroupsTest, UnusableFilesAreNamedAndTheOthersKeepTheirFactorsAndStayUntouched)
{
    TestLedger newer("newer.qdlx");
    newer.exec("UPDATE defaults SET VersionNum = 99");
    const QString damaged = a.path() + ".damaged.qdlx";
    replaceFile(damaged, "not a data file");
    b.addResetLine("01/03/2024", 400);
    const QByteArray before = readFile(b.path());
    prompts.expect("נוצר בגרסא מעודכנת יותר");
    prompts.expect("לא יכלל בדוח זה");
    const MergedFile group(services, {{{newer.path(), 2}, {damaged, 3}, {b.path(), -4}}});
    EXPECT_EQ(rowsOf(group.file(), "SELECT [index], fileName, conv FROM mergedBanks"), QStringList{"0|b|-4"});
    EXPECT_EQ(rowsOf(group.file(), "SELECT zee, [in], FileSource FROM pekova"), QStringList{"0|400|" + b.path()});
    EXPECT_EQ(readFile(b.path()), before);
}

TEST_F(GroupsTest, EachFilesOwnTablesKeepItsIdsWhereTheJoinedLinesAreNumberedAfresh)
{
    a.exec("INSERT INTO pekova (id, kind, [date], detail, [in], out) VALUES (40, '+1', '2024-03-02', 'לקוח', 5, 0)");
    a.exec("INSERT INTO credits (id, credit, startDate, endDate) VALUES (7, 3000, '2024-03-03', '2024-03-31')");
    b.exec("INSERT INTO pekova (id, kind, [date], detail, [in], out) VALUES (9, '+1', '2024-03-02', 'לקוח', 6, 0)");
    const MergedFile group(services, {{{a.path()}, {b.path()}}});
    EXPECT_EQ(rowsOf(group.file(), "SELECT id, [in] FROM pekova0"), QStringList{"40|5"});
    EXPECT_EQ(rowsOf(group.file(), "SELECT id, [in] FROM pekova1"), QStringList{"9|6"});
    EXPECT_EQ(rowsOf(group.file(), "SELECT id, credit FROM Credits0"), QStringList{"7|3000"});
    EXPECT_EQ(rowsOf(group.file(), "SELECT id, zee, [in] FROM pekova ORDER BY id"), QStringList({"1|0|5", "2|1|6"}));
}

TEST_F(GroupsTest, AnOlderFileIsUpgradedInPlaceUnderItsLockOrLeftOutWhileAnotherHoldsIt)
{
    a.addResetLine("01/03/2024", 100);
    b.addResetLine("01/03/2024", 200);
    for (DataFile* file : {static_cast<DataFile*>(&a), static_cast<DataFile*>(&b)})
        setFileDefault(*file, u"VersionNum"_s, 40);
    auto another = checkLock(b.path(), LockResponse::Silent, prompts).lock;
    const QByteArray held = readFile(b.path());
    prompts.expect("הקובץ: \nb\nנמצא בשימוש ולא יכלל בדוח זה, יש לסגור את הקובץ ולוודא שהוא פתוח לקריאה וכתיבה");
    const MergedFile group(services, {{{a.path()}, {b.path()}}});
    EXPECT_EQ(rowsOf(group.file(), "SELECT fileName, [in] FROM mergedBanks, pekova"), QStringList{"a|100"});
    // The upgrade replaced the file that the fixture still holds open.
    EXPECT_EQ(getFileVersionNum(DataFile(a.path(), DataFile::Access::ReadOnly)), currentSchemaVersion);
    EXPECT_EQ(readFile(b.path()), held);
    // Its lock went with the build.
    EXPECT_TRUE(checkLock(a.path(), LockResponse::Silent, prompts).lock != nullptr);
}

TEST_F(GroupsTest, ABuildThatFailsLeavesEveryFileFreeAndNoHalfBuiltFile)
{
    b.exec("DROP TABLE credits");
    EXPECT_THROW(MergedFile(services, {{{a.path()}, {b.path()}}}), Failure);
    EXPECT_FALSE(QDirIterator(folders::work(), {u"a,b.qdlx"_s}, QDir::Files, QDirIterator::Subdirectories).hasNext());
    for (const TestLedger* file : {&a, &b})
        EXPECT_TRUE(checkLock(file->path(), LockResponse::Silent, prompts).lock != nullptr)
            << file->path().toStdString();
}

TEST_F(GroupsTest, TheTitlesOfAGroupAreCutAfter130CharactersWhereverTheyNameIt)
{
    const QString first(100, u'a');
    const QString second(100, u'b');
    const TestLedger long1(first + ".qdlx");
    const TestLedger long2(second + ".qdlx");
    const MergedFile group(services, {{{long1.path()}, {long2.path()}}});
    const QString titles = first + ',' + second.left(29);
    EXPECT_EQ(mergedTitles(group.merged()), titles);
    EXPECT_EQ(QFileInfo(group.file().path()).completeBaseName(), titles);
}

TEST_F(GroupsTest, TheLongestKindListStandsForTheGroupAndDifferingTypesAreLeftOut)
{
    b.addKind("+9", "חדש");
    b.addType(100002, "חדש");
    const MergedFile group(services, {{{a.path()}, {b.path()}}});
    EXPECT_EQ(rowsOf(group.file(), "SELECT (SELECT count(*) FROM category), count(*) FROM types"), QStringList{"19|0"});
    prompts.expect("לפי רשימת הסיווגים הגדולה ביותר");
    prompts.expect("לא יוצג סיכום לפי סוגים");
    group.lists().tellDifferences(prompts);
}

TEST_F(GroupsTest, ForeignLinesAreConvertedOnceAtTheRateOfTheirPeriodAlsoAfterARebuild)
{
    RateStore(settings.dataFolder()).addNewer({{day("01/03/2024"), {3.5}}, {day("20/03/2024"), {4}}});
    b.exec("UPDATE defaults SET Currency = ?", currencyName(Currency::UsDollar));
    a.add("03/03/2024", 10);
    b.add("03/03/2024", 100);
    MergedFile group(services, {{{a.path()}, {b.path()}}, Currency::Shekel}, PeriodType::Month);
    b.add("25/03/2024", 1);
    group.rebuild();
    EXPECT_EQ(rowsOf(group.file(), "SELECT [in] FROM pekova").join(' '), "10 400 4");
    EXPECT_EQ(rowsOf(group.file(), "SELECT [in] FROM NonConvertedpekova").join(' '), "10 100 1");

    QStringList balances;
    for (const PrintRow& row : dailyDetailTable(group, {day("01/03/2024"), day("31/03/2024")}, KindColumn::Codes).rows)
        balances << row.cells.back().text;
    EXPECT_EQ(balances.join(' '), "10.00 360.00 360.00 414.00 414.00");

    // A range that starts before the rate changes opens at its start's rate; its first line takes its own day's.
    balances.clear();
    for (const PrintRow& row : dailyDetailTable(group, {day("10/03/2024"), day("31/03/2024")}, KindColumn::Codes).rows)
        balances << row.cells.back().text;
    EXPECT_EQ(balances.join(' '), "364.00 364.00");
}

TEST_F(GroupsTest, ACommandConvertsTheLinesOfThePageAtItsOwnRatesAndReadsOnlyTheListsAgain)
{
    RateStore(settings.dataFolder()).addNewer({{day("01/03/2024"), {3.5}}, {day("20/03/2024"), {4}}});
    b.exec("UPDATE defaults SET Currency = ?", currencyName(Currency::UsDollar));
    a.add("03/03/2024", 10);
    b.add("03/03/2024", 100);
    MergedFile group(services, {{{a.path()}, {b.path()}}, Currency::Shekel});
    b.add("25/03/2024", 1);
    b.exec("UPDATE types SET TypeName = 'אחר' WHERE TypeNum = (SELECT min(TypeNum) FROM types)");
    for (const auto& [period, lines] : {std::pair(PeriodType::Month, "1|10 2|400"), {PeriodType::Day, "1|10 2|350"}}) {
        group.update(period);
        EXPECT_EQ(rowsOf(group.file(), "SELECT id, [in] FROM pekova").join(' '), lines);
    }
    EXPECT_FALSE(group.lists().areTypesIdentical);
    EXPECT_EQ(rowsOf(group.file(), "SELECT count(*) FROM types"), QStringList{"0"});
}

TEST_F(GroupsTest, TheDailyDetailTotalsAddTheAmountsAsItsRowsShowThem)
{
    a.add("03/03/2024", 1.99);
    a.add("04/03/2024", -1.99);
    const MergedFile group(services, {{{a.path(), -4}}});
    const PrintTable table = dailyDetailTable(group, {day("01/03/2024"), day("31/03/2024")}, KindColumn::Codes);
    // A quarter of 1.99 shows as 0.50, which the whole total rounds up.
    QStringList shown;
    for (const size_t column : {5, 6})
        shown << table.rows.front().cells[column].text + table.rows[2].cells[column].text + ':' +
                     table.closingTotals->cells[column - 4].text;
    EXPECT_EQ(shown.join(' '), "0.50:1 0.50:1");
}

TEST_F(GroupsTest, TheDailyDetailOpensWithTheLinesBeforeItsStartAndCountsLinesOfUnknownKindsFromTheNextDay)
{
    a.add("28/02/2024", 100);
    a.add({.date = "02/03/2024", .amount = -30, .kind = "-55"});
    a.add("05/03/2024", 10);
    a.add({.date = "07/03/2024", .amount = -7, .kind = "-55"});
    b.add("07/03/2024", -5);
    b.add("09/03/2024", 1);
    const MergedFile group(services, {{{a.path()}, {b.path()}}});
    QStringList balances;
    for (const PrintRow& row : dailyDetailTable(group, {day("01/03/2024"), day("31/03/2024")}, KindColumn::Codes).rows)
        balances << row.cells.front().text.section(u' ', 0, 0) + ' ' + row.cells.back().text;
    // Each day's first line opens from the lines before that day, whatever their kinds; the first day's only from
    // those before the range.
    EXPECT_EQ(balances.join(" | "), "0+ 110.00 | סה\"כ 110.00 | 0- 75.00 | סה\"כ 75.00 | 0+ 69.00 | סה\"כ 69.00");
}

TEST_F(GroupsTest, TheDailyDetailWritesAMinusBeforeAnIncomeAndAfterABalance)
{
    const qint64 refund = a.add("03/03/2024", 5);
    a.exec("UPDATE pekova SET [in] = -5 WHERE id = ?", refund);
    const MergedFile group(services, {{{a.path()}}});
    const PrintTable table = dailyDetailTable(group, {day("01/03/2024"), day("31/03/2024")}, KindColumn::Codes);
    EXPECT_EQ(table.rows[0].cells[5].text + ' ' + table.rows[0].cells[7].text, "-5.00 5.00-");
    EXPECT_EQ(table.rows[1].cells[2].text + ' ' + table.rows[1].cells[3].text, "5.00- -5.00");
    EXPECT_EQ(table.closingTotals->cells[1].text + ' ' + table.closingTotals->cells[3].text, "-5 5.00-");
}

TEST_F(GroupsTest, TheDailyDetailEndsAPageAfterTheRowThatFindsItFullHoweverTallThatRowIs)
{
    TestLedger named("חשבון העסק הראשי של כל המשפחה כולה.qdlx");
    for (int date = 1; date <= 20; ++date)
        named.add({.date = u"%1/03/2024"_s.arg(date, 2, 10, QChar(u'0')),
                   .amount = 10,
                   .detail = date == 17 ? QString(150, QChar(u'א')) : QString()});
    const MergedFile group(services, {{{named.path()}, {b.path()}}});
    const PrintTable table = dailyDetailTable(group, {day("01/03/2024"), day("31/03/2024")}, KindColumn::Codes);
    // Half a line of files is taken from every page: 34 rows, of which the 33rd takes several lines.
    ASSERT_EQ(table.title.size(), 37);
    std::vector<std::vector<int>> pages;
    for (const TablePage& page : paginate(table))
        pages.push_back(page.rowLines);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].size(), 34);
    EXPECT_GT(pages[0][32], 2);
    EXPECT_EQ(pages[1].size(), 6);
}

TEST_F(GroupsTest, SavedInACurrencyTheCreditsAreConvertedAtTodaysRateAndAFileWithoutPeriodsIsTold)
{
    clock.set("15/05/2024");
    DayRates rates{day("01/01/2024")};
    rates.rates[size_t(Currency::EgyptianPound) - 1] = 0.2;
    RateStore(settings.dataFolder()).addNewer({rates});
    a.exec("INSERT INTO credits (credit, startDate, endDate) VALUES (1000, '2023-01-01', '2023-12-31')");
    b.exec("UPDATE defaults SET Credit = 100, Currency = ?", currencyName(Currency::EgyptianPound));
    b.exec("INSERT INTO credits (credit, startDate, endDate) VALUES (500, '2023-01-01', '2023-12-31')");
    TestLedger none("none.qdlx");
    none.exec("UPDATE defaults SET Credit = 50");
    const MergedFile group(services, {{{a.path()}, {b.path()}, {none.path()}}, Currency::Shekel});
    const QString path = a.path() + ".saved.qdlx";
    prompts.expect("No Records Found");
    group.saveAsDataFile(path);
    EXPECT_EQ(prompts.lastIcon(), Message::Icon::None);
    EXPECT_EQ(prompts.lastTitle(), " ");
    const DataFile saved(path, DataFile::Access::ReadOnly);
    // 1000 + 500 * 0.2, and the default of the file without periods; the defaults 0 + 100 * 0.2 + 50.
    EXPECT_EQ(rowsOf(saved, "SELECT startDate, endDate, credit, (SELECT Credit FROM defaults) FROM credits"),
              QStringList{"2023-01-01|2023-12-31|1150|70"});

    // Without a currency nothing is told.
    MergedFile(services, {{{a.path()}, {none.path()}}}).saveAsDataFile(path);
}

TEST_F(GroupsTest, SavedWithoutACurrencyTheFileNamesTheCurrencyOfItsAmounts)
{
    const QString path = a.path() + ".saved.qdlx";
    QStringList saved;
    for (const Currency second : {Currency::UsDollar, Currency::Shekel}) {
        a.exec("UPDATE defaults SET Currency = ?", currencyName(Currency::UsDollar));
        b.exec("UPDATE defaults SET Currency = ?", currencyName(second));
        const MergedFile group(services, {{{a.path()}, {b.path()}}});
        // The working file names no currency, so that what reads it converts nothing.
        EXPECT_FALSE(MergedAccounts::load(group.file(), settings).viewCurrency);
        group.saveAsDataFile(path);
        saved << rowsOf(DataFile(path, DataFile::Access::ReadOnly), "SELECT Currency FROM defaults");
    }
    // Files of one currency keep it; mixed ones, which nothing converted, have the usual one.
    EXPECT_EQ(saved, QStringList({currencyName(Currency::UsDollar), currencyName(Currency::Shekel)}));
}

TEST(MergedCreditsTest, TheTimeLineIsCutAtEveryStartAndEveryEnd)
{
    const auto period = [](const QString& from, const QString& to, double credit) {
        return CreditPeriod{0, credit, day(from + "/2024"), day(to + "/2024")};
    };
    const std::vector<std::tuple<CreditLines, CreditLines, QString>> cases{
        {{500, {period("01/01", "30/06", 5000)}},
         {1000, {period("01/03", "31/12", 2500)}},
         "1500 0101-0103:6000 0103-3006:7500 3006-3112:3000"},
        {{0, {period("01/01", "31/03", 100), period("01/04", "30/04", 200), period("01/06", "30/06", 300)}},
         {},
         "0 0101-3103:100 0104-3004:200 0106-3006:300"},
        {{0, {period("01/01", "31/01", 1000.5)}}, {0, {period("01/01", "31/01", 1500.5)}}, "0 0101-3101:2500"},
        {{10, {period("05/01", "05/01", 70)}}, {20}, "30 0501-0501:90"},
        // Periods of one file that overlap give it the highest of them, as the file itself has it.
        {{0, {period("01/01", "30/06", 1000), period("01/03", "31/03", 3000)}},
         {200},
         "200 0101-0103:1200 0103-3103:3200 3103-3006:1200"}};
    for (const auto& [first, second, expected] : cases) {
        const CreditLines credit = combineMergedCredits({{{.credit = first}, {.credit = second}}}, day("30/06/2024"));
        QString text = QString::number(credit.mainCredit);
        for (const CreditPeriod& each : credit.periods)
            text += u" %1-%2:%3"_s.arg(each.startDate.toString("ddMM"), each.endDate.toString("ddMM")).arg(each.credit);
        EXPECT_EQ(text, expected);
    }
}

} // namespace
} // namespace pekova::test
