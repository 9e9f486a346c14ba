#include "converter/ConversionRun.h"
#include "converter/ConverterTest.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "workbook/Container.h"

#include <QDir>
#include <QStringEncoder>

namespace pekova::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

const QString placeholder = QStringList(10, "'EMPTYFILE").join('|');

QByteArray utf16(const QString& text)
{
    return QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom).encode(text);
}

/// Runs jobs unattended, so that every message is a notice.
class ConversionTest : public ConverterTest, public RunDisplay {
protected:
    RunOutcome run(std::vector<Job> jobs, const QStringList& commandLines = {})
    {
        notices.clear();
        return ConversionRun(services, *this, "a")
            .run({.jobs = std::move(jobs),
                  .targetFolder = inHome("out"),
                  .runCommandLines = true,
                  .commandLines = commandLines});
    }

    QStringList converted(Job job)
    {
        job.targetName = "result";
        EXPECT_EQ(run({job}), (RunOutcome{1, true})) << notices;
        return rowsOf("result.xls");
    }

    void showConnecting(bool) override {}
    void showProgress(const QString&, int) override {}
    void hideProgress() override {}
    void notify(const Notice& notice) override { notices += (notice.heading + notice.detail + '\n').toStdString(); }

    std::string notices;
};

} // namespace

TEST_F(ConversionTest, DelimitedLinesAreFilteredByDateTypedAndCutAtTheFirstEmptyOne)
{
    const QString source = write("in/a.txt", "date\tdetail\tlast\r\n"
                                             "31/12/2022\told\ta\tb\tc\td\r\n"
                                             "2023-01-05\t\"x\"\"y\"\t1,234.50-\tlast\r\n"
                                             "5.1\tno date\r\n"
                                             "\"06/01/2023\"\tone\ntwo\t7\tlast\r\n"
                                             "07/01-2023\tmixed\r\n"
                                             "5.6.24 18:00\t1,2\t=1+1\tlast\r"
                                             "\r\n"
                                             "01/01/2024\tunread\t1\r\n");
    EXPECT_THAT(converted({.source = source, .format = "Tab limited", .dateColumn = 1, .skip = -1}),
                ElementsAre("'date|'detail|", "#05/01/2023|'x\"y|-1234.5", "#06/01/2023|'one\ntwo|7",
                            "#05/06/2024|'1,2|'=1+1"));
    EXPECT_THAT(converted({.source = write("in/lf.txt", "a\tb\n1\t2\n"), .format = "Tab limited"}),
                ElementsAre("'a|'b", "1|2"));
    EXPECT_THAT(converted({.source = write("in/b.csv", "n,day,ref\n1,01/02/2024,'007\nfooter\n"),
                           .format = "CSV",
                           .dateColumn = 2,
                           .skip = 1,
                           .titleRow = true}),
                ElementsAre("1|2", "'day|'ref", "#01/02/2024|'007"));
}

TEST_F(ConversionTest, UnicodeStaysTextAndABlankLineCutsNothingOff)
{
    const QString source = write("in/a.txt", utf16("x\tשם\t007\r\n \r\nx\t\"כהן\nלוי\"\t05/08/2009\textra"));
    EXPECT_THAT(converted({.source = source, .format = "Unicode", .skip = 1}),
                ElementsAre("'שם|'007", "|", "'כהן\nלוי|'05/08/2009"));
    EXPECT_THAT(converted({.source = write("in/lf.txt", utf16("a\tb\n1\t2\n")), .format = "Unicode"}),
                ElementsAre("'a|'b", "'1|'2"));
}

TEST_F(ConversionTest, SubTotalsReadEveryKindOfSourceAndDate)
{
    const auto merged = [&](const QString& source, const QString& format, int skip = 0) {
        return converted(
            {.source = source, .format = format, .detailsColumn = 3, .dateColumn = 2, .amountColumn = 4, .skip = skip});
    };
    // Within a day the details stand in the order of a sheet's sort: without regard to case, before their blanks are
    // trimmed, and in the source's order where they are alike.
    const auto sums = ElementsAre("'z|'31/07/2024|0", "'shop|'05/08/2024|0.3", "'Shop|'05/08/2024|5");
    EXPECT_THAT(
        merged(
            write("in/a.csv",
                  "n,date,detail,sum\n1,2024-08-05,shop,0.1\n2,5.8.24,Shop,5\n3,05-08-2024, shop,0.2\n4,31/7/24,z,\n"),
            "CSV", 1),
        sums);
    EXPECT_THAT(
        merged(
            write(
                "in/a.txt",
                utf16(
                    "n\td\te\ts\n1\t20240805\tshop\t0.1\n2\t5/8/2024\tShop\t5\n\n3\t05/08/24\tshop\t0.2\n4\t31/7/24\tz\t")),
            "Unicode"),
        sums);
    EXPECT_THAT(merged(writeSheet("in/a.xls", {"'n|'d|'e|'s", "1|#05/08/2024|'shop|0.1", "2|#05/08/2024|'Shop|5",
                                               "3|'5/8/24|'shop|'0.2", "4|#31/07/2024|'z|"}),
                       "Excel"),
                sums);
    // A day that the calendar lacks is merged and kept as written, after the days.
    EXPECT_THAT(
        merged(writeSheet("in/c.xls", {"'n|'d|'e|'s", "1|'31/2/09|'x|1", "2|#30/01/2009|'x|4", "3|'31/02/2009|'x|2"}),
               "Excel"),
        ElementsAre("'x|'30/01/2009|4", "'x|'31/02/2009|3"));
    // A year of two digits is read as the date fields of every source are.
    EXPECT_THAT(merged(writeSheet("in/b.xls", {"'n|'d|'e|'s", "1|'1/1/99|'old|2", "2|'1/1/49|'new|3"}), "Excel"),
                ElementsAre("'old|'01/01/1999|2", "'new|'01/01/2049|3"));
}

TEST_F(ConversionTest, WithATitleRowSubTotalsCountAFirstLineThatIsData)
{
    Job job{.format = "CSV", .detailsColumn = 2, .dateColumn = 1, .amountColumn = 3, .titleRow = true};
    job.computed[1] = {"=C2*2", "twice", ComputedType::Number};
    for (const QByteArray header : {"", "date,detail,sum\n"}) {
        job.source = write("in/a.csv", header + "01/01/2024,12,1\n01/01/2024,12,2\n");
        EXPECT_THAT(converted(job), ElementsAre("1|2|3||", "12|'01/01/2024|3||6"));
    }
}

TEST_F(ConversionTest, ComputedColumnsStartInRowTwoUnderTheirNames)
{
    Job job{.source = write("in/a.csv", "day,sum\n30/01/2024,-5\n31/01/2024,7\n"), .format = "CSV"};
    job.computed = {
        {{"=A2+1", "value date", ComputedType::Date}, {"=IF(B2<0,\"out\",\"in\")&B$2", "side", ComputedType::Text}}};
    EXPECT_THAT(converted(job), ElementsAre("'day|'sum|'value date|'side", "#30/01/2024|-5|#31/01/2024|'out-5",
                                            "#31/01/2024|7|#01/02/2024|'in-5"));
}

TEST_F(ConversionTest, ACurrencyWorkbookKeepsOnlyTheFormatOfItsDateColumn)
{
    const QString source = writeSheet("in/a.xls", {"'x|#01/01/2024|#02/01/2024|3", "'x|1|#03/01/2024|4"});
    EXPECT_THAT(converted({.source = source, .format = "קוד בינה - אקסל מטבע", .dateColumn = 2, .skip = 1}),
                ElementsAre("45292|#02/01/2024|3", "1|#03/01/2024|4"));
    // One dated row is data, not a note that there is none.
    EXPECT_THAT(converted({.source = writeSheet("in/b.xls", {"'דולר|#01/03/2024"}),
                           .format = "קוד בינה - אקסל מטבע",
                           .dateColumn = 2}),
                ElementsAre("'דולר|#01/03/2024"));
}

TEST_F(ConversionTest, DamagedHebrewIsRepaired)
{
    const auto repaired = [&](const QString& format, const QString& text) {
        return converted({.source = writeSheet("in/a.xls", {"'" + text + "|2.5|#02/01/2024"}), .format = format});
    };
    EXPECT_THAT(repaired("CRTV", "€‚"), ElementsAre("'אג|'2.5|'02/01/2024"));
    EXPECT_THAT(repaired("אירועית", "àâ"), ElementsAre("'אג|'2.5|'02/01/2024"));
    EXPECT_THAT(repaired("Rivhit", "αΓ"), ElementsAre("'אג|2.5|#02/01/2024"));
    // Also when the rows are merged into sub-totals.
    EXPECT_THAT(converted({.source = writeSheet("in/b.xls", {"'d|'e|'s", "#02/01/2024|'€‚|3", "#02/01/2024|'€‚|4"}),
                           .format = "CRTV",
                           .detailsColumn = 2,
                           .dateColumn = 1,
                           .amountColumn = 3}),
                ElementsAre("'אג|'02/01/2024|7"));
}

TEST_F(ConversionTest, AStatementFromAnOfficeSuiteKeepsItsSavedValues)
{
    if (!haveSamples())
        GTEST_SKIP();
    for (const char* name : {"statement.xls", "statement.xlsx"}) {
        const QStringList rows = converted({.source = copySample(name)});
        ASSERT_EQ(rows.size(), 1504);
        EXPECT_THAT(rows[3].toStdString(), testing::MatchesRegex("#.*\\|'0.*\\|11247.57"));
        EXPECT_THAT(rows.last().toStdString(), HasSubstr("1527667.11|1466676.33"));
    }
}

TEST_F(ConversionTest, TheUserIsToldThatQueryTablesWereNotRefreshed)
{
    // An empty query-table record goes before the sheet's closing one.
    QByteArray stream = *container::readCompoundStream(readFile(writeSheet("in/a.xls", {"1|2"})), "Workbook");
    stream.insert(stream.size() - 4, QByteArray::fromHex("AD010000"));
    const QString source = write("in/a.xls", container::compoundFile("Workbook", {stream}));
    for (const bool wantsSavedData : {false, true}) {
        EXPECT_THAT(converted({.source = source, .linkedTables = wantsSavedData}), ElementsAre("1|2"));
        EXPECT_EQ(notices.find("לא ניתן לרענן") == std::string::npos, wantsSavedData);
    }
}

TEST_F(ConversionTest, EmptySourcesGiveThePlaceholder)
{
    const Job jobs[] = {
        {.source = write("in/a.csv", "\nlater,line\n"), .format = "CSV"},
        {.source = writeSheet("in/b.xls", {"'alone"})},
        {.source = writeSheet("in/c.xls", {"1|2", "3|4"}), .skip = -2},
        {.source = writeSheet("in/d.xls", {"1|2|3"}), .format = "קוד בינה - אקסל מטבע", .dateColumn = 2}};
    for (const Job& job : jobs) {
        // The placeholder is today's output, so the run is complete.
        EXPECT_EQ(run({job}), (RunOutcome{0, true}));
        EXPECT_THAT(notices, HasSubstr("הקובץ ריק : " + shownPath(job.source).toStdString()));
        EXPECT_THAT(rowsOf(QFileInfo(job.source).baseName() + ".xls"), ElementsAre(placeholder));
    }
}

TEST_F(ConversionTest, AJobThatFailsSaysWhyAndKeepsTheOldOutputWhileTheOthersRun)
{
    const QString csv = write("in/good.csv", "date,detail,sum\n01/01/2024,a,much\n");
    const QString sheet = writeSheet("in/a.xls", {"1|2", "3|4"});
    config.setValues("HASH", {{"COMMAND1", "/no/such/generator,1,2"},
                              {"COMMAND3", writeScript("in/crash", "kill -SEGV $$") + ",1,2"},
                              {"COMMAND4", writeScript("in/refuse", "exit 3") + ",1,2"}});
    const std::pair<Job, const char*> cases[] = {
        {{.source = inHome("in/none.csv")}, "לא נמצא הקובץ :"},
        {{.source = csv, .format = "Lotus"}, "Lotus"},
        {{.source = write("in/b.xls", "\xD0\xCF\x11\xE0 not a workbook")}, "b.xls"},
        {{.source = sheet, .computed = {{{"=VLOOKUP(A2,A1:B2,2)", "n"}}}}, "VLOOKUP"},
        {{.source = csv, .format = "CSV", .skip = 3}, "לא נותרו טורים"},
        {{.source = csv, .format = "CSV", .detailsColumn = 2, .dateColumn = 1, .amountColumn = 3}, "much"},
        {{.source = write("in/u.txt", utf16("a\tb\nc")), .format = "Unicode"}, "בשורה 2"},
        {{.source = sheet, .command = "COMMAND1"}, "generator"},
        {{.source = sheet, .command = "COMMAND2"}, "COMMAND2"},
        {{.source = sheet, .command = "COMMAND3"}, "נעצרה לפני שסיימה"},
        {{.source = sheet, .command = "COMMAND4"}, "בשגיאה (קוד 3)"},
        {{.source = sheet, .targetName = "../old"}, "אחד מהתווים"},
    };
    const QString old = write("out/old.xls", "yesterday");
    for (auto [job, reason] : cases) {
        if (job.targetName.isEmpty())
            job.targetName = "old";
        EXPECT_EQ(run({job, {.source = csv, .format = "CSV"}}), (RunOutcome{1, false})) << reason;
        EXPECT_THAT(notices, HasSubstr(reason));
        EXPECT_EQ(readFile(old), "yesterday");
    }
    EXPECT_THAT(QDir(inHome("out")).entryList(QDir::Files | QDir::Hidden), ElementsAre("good.xls", "old.xls"));
}

TEST_F(ConversionTest, CommandsRunBeforeTheFilesThatTheyMakeAreConverted)
{
    const QString script = writeScript("my tools/fetch", "echo \"$1,2\" > \"$HOME/in/$1.csv\"");
    config.setValue("HASH", "COMMAND1", '"' + script + "\" b,1,2");
    EXPECT_EQ(run({{.source = inHome("in/a;x.csv"), .format = "CSV"},
                   {.source = inHome("in/b.csv"), .format = "CSV", .command = "COMMAND1"}},
                  {"/no/such/program", " ", "sh -c \"exit 4\"", '"' + script + "\" a;x"}),
              (RunOutcome{2, false}));
    EXPECT_THAT(notices,
                testing::AllOf(HasSubstr(shownPath("/no/such/program").toStdString()),
                               HasSubstr("נכשלה :התוכנית הסתיימה בשגיאה (קוד 4):\n" + shownPath("sh").toStdString()),
                               HasSubstr("2 קבצים הומרו בהצלחה")));
    EXPECT_THAT(rowsOf("a;x.xls"), ElementsAre("'a;x|2"));
}

TEST_F(ConversionTest, TheSourceIsOverwrittenOnlyWithConsent)
{
    const JobList list{.jobs = {{.source = writeSheet("out/a.xls", {"1|2|3"}), .skip = 1}},
                       .targetFolder = inHome("in/../out")};
    prompts.expect("המרת קובץ זה תדרוס את הקובץ הקיים", Answer::Cancel);
    prompts.expect("לא הומר אף קובץ");
    ConversionRun(services, *this, {}).run(list);
    EXPECT_THAT(rowsOf("a.xls"), ElementsAre("1|2|3"));

    prompts.expect("תדרוס", Answer::Ok);
    prompts.expect("קובץ אחד הומר בהצלחה");
    ConversionRun(services, *this, {}).run(list);
    EXPECT_THAT(rowsOf("a.xls"), ElementsAre("2|3"));
}

} // namespace pekova::test
