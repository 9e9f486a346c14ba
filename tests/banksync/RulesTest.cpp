#include "accounts/Banks.h"
#include "banksync/BankAccount.h"
#include "banksync/DownloadedData.h"
#include "banksync/LinkChecks.h"
#include "banksync/MatchProposals.h"
#include "banksync/MixedText.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "platform/Trace.h"
#include "support/BankData.h"
#include "support/Paths.h"
#include "support/TestLedger.h"
#include "support/Workbooks.h"
#include "workbook/ArrayFile.h"
#include "workbook/ExportJob.h"

#include <QThread>
#include <random>

namespace pekova::test {

namespace {

Line line(qint64 id, const QString& date, double amount, const QString& confirm = {})
{
    return {.ref = {LineTable::Ledger, id},
            .kind = Kind{amount < 0 ? Side::Expense : Side::Income},
            .date = day(date),
            .confirm = confirm,
            .in = std::max(amount, 0.0),
            .out = std::max(-amount, 0.0)};
}

BankRow row(const QString& date, double amount, const QString& confirm = {})
{
    return {day(date), confirm, {}, std::max(amount, 0.0), std::max(-amount, 0.0)};
}

/// Level, line and bank row of each.
QString shown(const MatchProposals& proposals)
{
    QStringList texts;
    for (const Proposal& proposal : proposals.all())
        texts << u"%1 %2 %3"_s.arg(proposal.level).arg(proposal.line.ref.id).arg(proposal.bankRow);
    return texts.join(u'|');
}

TEST(MixedText, RunsChangePlacesAndKeepTheirLetters)
{
    EXPECT_EQ(splitStr("אב גד"), "גד אב");
    EXPECT_EQ(splitStr("שלום 12 (3)"), "(3) 12 שלום");
    EXPECT_EQ(splitStr("abc (12) שלום"), "שלום )12(abc ");
    EXPECT_EQ(splitStr(u"\u200f(1)\u200e(2)"_s), ")2((1)");
}

TEST(MatchProposals, OnlyPairsWithinTheWindowAndToTheAgora)
{
    const std::vector<std::tuple<Line, BankRow, QString>> cases{
        {line(1, "01/03/2024", -100, "0012345"), row("31/03/2024", -100, "92345"), "0 1 0"},
        {line(1, "01/03/2024", -100, "2345"), row("01/04/2024", -100, "2345"), ""},
        {line(1, "01/04/2024", -100, "2345"), row("01/03/2024", -100, "2345"), ""},
        {line(1, "01/03/2024", 0.1 + 0.2), row("01/03/2024", 0.3), "1 1 0"},
        {line(1, "01/03/2024", -100), row("01/03/2024", -100.01), ""},
        {line(1, "01/03/2024", -100), row("02/03/2024", -100), ""},
        {line(1, "01/03/2024", 100, "7"), row("01/03/2024", -100, "7"), ""}};
    for (const auto& [ledgerLine, bankRow, expected] : cases) {
        const BankRows bank{bankRow};
        MatchProposals proposals({{ledgerLine}, {0}}, bank, {});
        proposals.search();
        EXPECT_EQ(shown(proposals), expected) << formatDate(bankRow.date).toStdString();
    }
}

TEST(MatchProposals, SearchingAgainKeepsTheAcceptedAndAvoidsTheRejected)
{
    const BankRows bank{row("01/03/2024", 5), row("01/03/2024", 5)};
    MatchProposals proposals({{line(1, "01/03/2024", 5), line(2, "01/03/2024", 5), line(3, "01/03/2024", 5)}, {0, 1}},
                             bank, {});
    // The ring turns with every bank row of every pass.
    int steps = 0;
    proposals.search([&steps] { ++steps; });
    EXPECT_EQ(shown(proposals), "1 1 0|1 2 1");
    EXPECT_EQ(steps, 2 * 5);

    proposals.toggle(0, Proposal::Decision::Accepted);
    proposals.toggle(1, Proposal::Decision::Rejected);
    proposals.search();
    proposals.search();
    EXPECT_EQ(shown(proposals), "1 3 1|1 1 0");
}

TEST(MatchProposals, TheLogFollowsEachPassOverEveryRowItLooksAt)
{
    // The third bank row is linked and the fourth is later than the target date: each would pair with the second line.
    const BankRows bank{row("03/03/2024", -98.5, "12345"), row("09/03/2024", 7), row("10/03/2024", 7),
                        row("11/03/2024", 7, "999")};
    OpenRows open{{line(1, "02/03/2024", -98.5, "0012345"), line(2, "10/03/2024", 7)}, {0, 1}};
    // A linked line lies between the two.
    open.lineRows = {4, 6};
    open.otherRows = {{5, day("05/03/2024")}};
    open.resetLineRow = 3;
    open.lineRowCount = 7;
    open.resetBankRow = -1;
    open.targetDate = day("10/03/2024");
    MatchProposals proposals(open, bank, {.nDigitsForConfirmComparison = 5, .maxDayDiffForMatch = 3});
    openLogFile({});
    proposals.search();
    closeLogFile();
    waitForMatchLog();
    ASSERT_EQ(shown(proposals), "0 1 0");
    const QString trace = decodeText(readFile(folders::logs() + "/PekovaLog__1.txt"));
    EXPECT_EQ(trace.count("iRowAboveRed"), 1) << "one line for the run, none for its rows";
    EXPECT_TRUE(trace.contains("*** refreshBankSyncMatchesNow: iRowAboveRed=4, iBankRowAboveRed=0\r\n"))
        << trace.toStdString();

    const QString log = QString::fromUtf8(readFile(folders::logs() + "/match_log.txt"));
    EXPECT_TRUE(log.endsWith("end of 5th bank loop\r\n"));
    const QStringList lines = log.split("\r\n");
    EXPECT_EQ(
        lines.mid(0, 16),
        QStringList({"iRowAboveRed=4", "frmmain.msfgMain.Rows=8", "iBankRowAboveRed=0", "frmmain.msfgBank.Rows=5",
                     "targetDate=10/03/2024", "", "=== " + QString("1 ").repeated(33) + "===", "iBank=1",
                     "date is 03/03/2024", "bankMinDate=29/02/2024", "bankMaxDate=06/03/2024",
                     "bankConfirm: -->12345<--", "bankIn=0", "bankOut=98.5", "--- 1 " + QString(48, '-'), "iMain=5"}));
    EXPECT_EQ(lines.mid(17, 5), QStringList({"main confirm: -->12345<--", "in=0.00", "out=98.50",
                                             "want to add pair 5,1", "end of main loop"}));
    // The second pass: the taken bank row stops at once; the other looks at every row below the reset line, the
    // taken and the linked ones too, until a line of a later day.
    const QString banner = "=== " + QString("2 ").repeated(33) + "===";
    const QString rowBanner = "--- 2 " + QString(48, '-');
    EXPECT_TRUE(log.contains(QStringList({banner,
                                          "iBank=1",
                                          "date is 03/03/2024",
                                          "bank row is taken",
                                          banner,
                                          "iBank=2",
                                          "date is 09/03/2024",
                                          "bankConfirm: --><--",
                                          "bankIn=7",
                                          "bankOut=0",
                                          rowBanner,
                                          "iMain=5",
                                          "date is 02/03/2024",
                                          "main row is taken",
                                          rowBanner,
                                          "iMain=6",
                                          "date is 05/03/2024",
                                          rowBanner,
                                          "iMain=7",
                                          "date is 10/03/2024",
                                          "main row has late date - exit for",
                                          "end of main loop",
                                          banner})
                                 .join("\r\n")))
        << log.toStdString();
    // A pass that goes by the reference logs a row without one, and looks at no line for it.
    const QString firstBanner = "=== " + QString("1 ").repeated(33) + "===";
    EXPECT_TRUE(log.contains(
        QStringList({firstBanner, "iBank=2", "date is 09/03/2024", "bankMinDate=06/03/2024", "bankMaxDate=12/03/2024",
                     "bankConfirm: --><--", "bankIn=7", "bankOut=0", firstBanner, "iBank=3"})
            .join("\r\n")));
    // Every pass names the linked and the late row, and looks no further at them.
    const QStringList ends{"1st", "2nd", "3rd", "4th", "5th"};
    for (int pass = 1; pass <= 5; ++pass) {
        const QString passBanner = "=== " + QString("%1 ").arg(pass).repeated(33) + "===";
        EXPECT_TRUE(
            log.contains(QStringList({"\r\n" + passBanner, "iBank=3", "date is 10/03/2024",
                                      "bank row has V or late date", passBanner, "iBank=4", "date is 11/03/2024",
                                      "bank row has V or late date", "end of " + ends[pass - 1] + " bank loop\r\n"})
                             .join("\r\n")))
            << pass;
    }
}

/// Level, grid row of the line and of the bank row of each pair that the match log says was formed.
QStringList loggedPairs()
{
    waitForMatchLog();
    QStringList pairs;
    QString level;
    for (const QString& logged : QString::fromUtf8(readFile(folders::logs() + "/match_log.txt")).split("\r\n")) {
        if (logged.startsWith("=== "))
            level = QString::number(logged.mid(4, 1).toInt() - 1);
        else if (logged.startsWith("want to add pair "))
            pairs << level + ' ' + logged.mid(17).replace(',', ' ');
    }
    return pairs;
}

TEST(MatchProposals, LookingOnlyAtTheLinesThatCanPairProposesWhatTheLogOfEveryRowFinds)
{
    // Few references and amounts, so that many lines compete for each bank row.
    std::mt19937 random(47);
    const auto pick = [&random](int count) { return int(random() % count); };
    const QString references[]{"", "", "123", "0123", "9123", "55", "  77 ", "4455"};
    const double amounts[]{-100, -100.01, -50, 50, 100, 7};
    const QDate start = day("01/03/2024");
    OpenRows open;
    open.resetLineRow = 9;
    int gridRow = 10;
    for (int index = 0; index < 150; ++index) {
        const QDate date = start.addDays(index / 2);
        // Linked lines lie between the open ones, some of them dated weeks later, which ends a scan early.
        if (pick(6) == 0)
            open.otherRows.emplace_back(gridRow++, pick(4) == 0 ? date.addDays(20) : date);
        open.lines.push_back(line(index + 1, formatDate(date), amounts[pick(6)], references[pick(8)]));
        open.lineRows.push_back(gridRow++);
    }
    // Two lines out of the grid's date order.
    std::swap(open.lineRows[30], open.lineRows[60]);
    open.lineRowCount = gridRow;
    BankRows bank;
    for (int index = 0; index < 150; ++index)
        bank.push_back(row(formatDate(start.addDays(index / 2 + (pick(2) == 0 ? 0 : pick(9) - 4))), amounts[pick(6)],
                           references[pick(8)]));
    std::ranges::stable_sort(bank, {}, &BankRow::date);
    open.resetBankRow = 4;
    open.targetDate = start.addDays(70);
    for (int index = open.resetBankRow + 1; index < std::ssize(bank); ++index) {
        // Some are linked.
        if (bank[index].date <= open.targetDate && pick(8) != 0)
            open.bankRows.push_back(index);
    }

    MatchProposals proposals(open, bank, {.nDigitsForConfirmComparison = 3, .maxDayDiffForMatch = 4});
    std::set<int> levels;
    // Each search after the first keeps the accepted pairs and avoids the rejected ones.
    for (int search = 0; search < 3; ++search) {
        proposals.search();
        QStringList pairs;
        for (const Proposal& proposal : proposals.all()) {
            if (proposal.decision == Proposal::Decision::Open) {
                pairs << u"%1 %2 %3"_s.arg(proposal.level)
                             .arg(open.lineRows[proposal.line.ref.id - 1] + 1)
                             .arg(proposal.bankRow + 1);
                levels.insert(proposal.level);
            }
        }
        ASSERT_EQ(pairs, loggedPairs()) << search;
        EXPECT_GT(pairs.size(), 10) << search;
        for (int index = 0; index < std::ssize(proposals.all()); ++index) {
            if (proposals.all()[index].decision == Proposal::Decision::Open && index % 3 != 2)
                proposals.toggle(index, index % 3 == 0 ? Proposal::Decision::Accepted : Proposal::Decision::Rejected);
        }
    }
    EXPECT_EQ(levels, (std::set<int>{0, 1, 2, 3, 4}));
    const QString log = QString::fromUtf8(readFile(folders::logs() + "/match_log.txt"));
    for (const char* step : {"pair is rejected", "main row is taken", "bank row is taken", "rows don't match",
                             "bank row has V or late date"})
        EXPECT_TRUE(log.contains(step)) << step;
}

TEST(MatchProposals, ANewSearchStopsTheLogOfTheOneBeforeAndWritesItsOwnAlone)
{
    // Nothing pairs, so that every bank row looks at every line up to its day: a log of some megabytes.
    OpenRows many;
    BankRows manyRows;
    for (int index = 0; index < 400; ++index) {
        const QString date = formatDate(day("01/01/2024").addDays(index));
        many.lines.push_back(line(index + 1, date, -index - 1));
        manyRows.push_back(row(date, index + 1));
        many.bankRows.push_back(index);
    }
    many.targetDate = day("01/01/2026");
    MatchProposals(many, manyRows, {}).search();

    const BankRows bank{row("01/03/2024", 5)};
    MatchProposals proposals({{line(1, "01/03/2024", 5)}, {0}}, bank, {});
    proposals.search();
    EXPECT_EQ(shown(proposals), "1 1 0");
    const QStringList logged = loggedPairs();
    EXPECT_EQ(logged, QStringList{"1 1 1"});
    const QString log = QString::fromUtf8(readFile(folders::logs() + "/match_log.txt"));
    EXPECT_EQ(log.count("iRowAboveRed="), 1);
    EXPECT_TRUE(log.endsWith("end of 5th bank loop\r\n"));
    EXPECT_LT(log.size(), 10'000);
    // Long enough for the log before to have written more, had it gone on.
    QThread::msleep(100);
    EXPECT_TRUE(QString::fromUtf8(readFile(folders::logs() + "/match_log.txt")) == log) << "the log before went on";
}

TEST(LinkChecks, RefusesWhatCannotBeTheSameMoney)
{
    const Line income = line(1, "01/03/2024", 5);
    const Line expense = line(2, "01/03/2024", -5);
    const BankRow in = row("01/03/2024", 5);
    const BankRow out = row("01/03/2024", -5);
    const std::vector<std::tuple<std::vector<Line>, BankRows, QString>> cases{
        {{}, {}, "המשבצת הורודה"},
        {{income, income}, {in, in}, "שורות מרובות"},
        {{expense}, {in}, "לא ניתן להתאים שורת"},
        {{expense}, {row("01/03/2024", 0)}, "לא ניתן להתאים שורת"},
        {{income, income}, {out}, "לא ניתן להתאים שורת"},
        {{income}, {in, row("02/03/2024", 5)}, "תאריכים שונים"},
        {{income}, {in, out}, "לא ניתן לאחד שורת"},
        {{income, expense}, {in}, "לא ניתן לאחד שורת"}};
    for (const auto& [lines, rows, text] : cases)
        EXPECT_TRUE(linkRefusal(lines, rows, {}).value_or("").contains(text)) << text.toStdString();
    EXPECT_FALSE(linkRefusal({income, expense}, {in}, expense.ref));

    // Without a kind, only the line's expense tells its side.
    Line unclassified = income;
    unclassified.kind.reset();
    EXPECT_FALSE(linkRefusal({unclassified}, {in}, {}));
    unclassified = expense;
    unclassified.kind.reset();
    EXPECT_FALSE(linkRefusal({unclassified}, {out}, {}));
    EXPECT_TRUE(linkRefusal({unclassified}, {in}, {}));
}

class DownloadedDataTest : public ServicesTest {
protected:
    TestLedger file;
    DataFile data{file.path() + ".download", DataFile::Access::Create};
};

TEST_F(DownloadedDataTest, EachBankHasItsTableItsOrderAndItsTexts)
{
    const std::vector<TestBankRow> rows{{"02/03/2024", 1, 0, "", "אב גד", "7", 1},
                                        {"02/03/2024", 2, 0, "", "o'b", "7", 2},
                                        {"01/03/2024", 3, 0, "", "x", " 7 "}};
    for (const char* table : {"poalimOsh", "leumiOsh", "discountOsh"})
        addBankTable(data, table, rows);
    const std::map<int, QString> cases{{8, "x|אב גד|o`b"}, {1, "x|o`b|גד אב"}, {2, "x|o`b|אב גד"}};
    for (const auto& [bank, expected] : cases) {
        QStringList texts;
        for (const BankRow& read : DownloadedData(data, {bank, "7"}).rows(true))
            texts << read.description;
        EXPECT_EQ(texts.join(u'|'), expected);
    }
}

TEST_F(DownloadedDataTest, TheFileIsBoundOnceAndFollowsItsAccount)
{
    addBankTable(data, "poalimOsh", {{.date = "01/03/2024", .account = "11"}, {.date = "01/03/2024", .account = "22"}});
    data.exec("CREATE TABLE main AS SELECT '22' AS accountNum, 'עסקי' AS description");
    const auto bound = [&](const QString& account, const std::optional<QString>& choice = {}) {
        return DownloadedData(data, {0, account}).bind(file, prompts, [&](const QStringList&) { return choice; })
                   ? BankAccount::load(file).accountNum
                   : "gave up";
    };
    EXPECT_EQ(bound(BankAccount::none), "gave up");
    EXPECT_EQ(bound(BankAccount::none, "22"), "22");
    EXPECT_EQ(bound("עסקי"), "22");

    // An account that the bank no longer shows is given up for another only when the user says so.
    prompts.expect("אין תנועות של החשבון 33, אליו משויך הקובץ", Answer::No);
    EXPECT_EQ(bound("33", "11"), "gave up");
    EXPECT_EQ(BankAccount::load(file).accountNum, "22");
    prompts.expect("אין תנועות של החשבון 33", Answer::Yes);
    EXPECT_EQ(bound("33", "11"), "11");
}

TEST(BankAccountTest, TheBankRowsCaptionNamesTheBankAndTheAccountAndIsEmptyWithoutABank)
{
    const QString usual = u"   תנועות בנק בפועל - "_s;
    const std::pair<BankAccount, QString> cases[] = {
        {{}, ""},
        {{.iBank = 0, .accountNum = "123"}, usual + banks()[0].name + " 123"},
        {{.iBank = 0}, usual + banks()[0].name},
        {{.iBank = BankAccount::workbookBank, .accountNum = "123"}, usual + " 123"},
    };
    for (const auto& [account, caption] : cases)
        EXPECT_EQ(account.caption(), caption) << account.iBank;
}

TEST_F(DownloadedDataTest, TheBanksWordsOnTheAccountAreKeptAndItsOnlyNumberIsStoredAsWritten)
{
    data.exec("CREATE TABLE defaults (currencyAccount, company)");
    data.exec("INSERT INTO defaults VALUES ('ILS', ' חברה א')");
    const auto bind = [&](const std::optional<QString>& choice) {
        const auto choose = [&](const QStringList&) { return choice; };
        const bool isBound = DownloadedData(data, {0, BankAccount::none}).bind(file, prompts, choose);
        return file.rows("SELECT '[' || AccountNum || ']', currencyAccount, company FROM defaults").join(u',') +
               (isBound ? "" : " gave up");
    };
    addBankTable(data, "poalimOsh", {{.date = "01/03/2024", .account = "  987654 "}});
    EXPECT_EQ(bind({}), "[  987654 ]|ILS|חברה א");
    EXPECT_EQ(BankAccount::load(file).accountNum, "987654");

    file.exec("UPDATE defaults SET AccountNum = '(none)', currencyAccount = '(none)', company = '(none)'");
    data.exec("INSERT INTO poalimOsh (accountNum, date) VALUES (' 111', '2024-03-01')");
    EXPECT_EQ(bind({}), "[(none)]|ILS|חברה א gave up");
    EXPECT_EQ(bind("111"), "[111]|ILS|חברה א");
}

TEST_F(DownloadedDataTest, AMishkeiWorkbookHoldsEveryAccountAndIsNamedAfterTheLast)
{
    addBankTable(data, "mishkeiDaromOsh",
                 {{"01/03/2024", -5, 95, "8", "מים", "11"}, {"02/03/2024", 7, 7, "", "שכר", " 2/2"}});
    const ExportJob job = DownloadedData(data, {12, "11"}).workbook(settings).value();
    // The account as the bank wrote it, blanks and all, less what a file name may not hold.
    EXPECT_TRUE(job.outputPath.endsWith("/velmo/ 22.xls")) << job.outputPath.toStdString();
    EXPECT_EQ(rowTexts(job.cells).sliced(1),
              (QStringList{"1|'11|01/03/2024|'8|'מים|5|0|95", "2|' 2/2|02/03/2024||'שכר|0|7|7"}));
    // The file marks no column as shown; the date's column alone has a format.
    const QString path = inHome("mishkei.dat");
    writeArrayFile(path, job);
    QStringList columns;
    for (const ExportColumn& column : readArrayFile(path, ExportKind::Mishkei).columns)
        columns << QString::number(column.isShown) + column.numberFormat;
    EXPECT_EQ(columns, QStringList({"0", "0", "0dd/mm/yy", "0", "0", "0", "0", "0", "0"}));
}

} // namespace

} // namespace pekova::test
