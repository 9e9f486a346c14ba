#include "excelexport/ui/ExportProgram.h"

#include "core/Dates.h"
#include "excelexport/RateImport.h"
#include "platform/Folders.h"
#include "platform/Mailbox.h"
#include "platform/TextFile.h"
#include "support/NoSpreadsheetProgram.h"
#include "support/OpenedFiles.h"
#include "support/OutsideCaller.h"
#include "support/Paths.h"
#include "support/TestLedger.h"
#include "support/TestServices.h"
#include "support/Windows.h"
#include "support/Workbooks.h"
#include "workbook/ArrayFile.h"
#include "workbook/RateStore.h"
#include "workbook/TaggedValues.h"
#include "workbook/XlsxWriter.h"
#include "workbook/ui/SheetExport.h"

namespace pekova::test {
namespace {

using testing::ElementsAre;

class ExportProgramTest : public ServicesTest {
protected:
    OpenedFiles opened;
};

TEST_F(ExportProgramTest, AGridLosesItsHiddenAndFirstColumnsAndGainsATitle)
{
    ExportJob job{ExportKind::DrillDown, inHome("a b.xls"), "בנק"};
    job.columns = {{}, {true, "@"}, {false}, {}, {true, "0.00"}};
    for (int row = 1; row <= 3; ++row)
        for (int column = 1; column <= 5; ++column)
            job.cell(row, column).value = column == 2 ? CellValue(u"00%1"_s.arg(row)) : row * 10 + column + 0.5;
    job.cell(2, 4) = {.value = u"=1+1"_s, .style = {.textColour = rgb(255, 0, 0), .isBold = true}};
    job.script.insertRow(1).put(1, 4, SheetCell::ofText("תקציב"));
    writeArrayFile(arrayFilePath(), job);

    EXPECT_TRUE(runExportProgram({"openexcelarraydatfilegriddialog"}, services).succeeded);
    EXPECT_FALSE(QFile::exists(job.outputPath));
    const ExportProgramEnd shown = runExportProgram({"OpenExcelArrayDatFileGridDialog", "ignored"}, services);
    EXPECT_EQ(shown.exitCode(), EXIT_SUCCESS);
    EXPECT_THAT(workbookRows(job.outputPath),
                ElementsAre("'בנק", "", "|'תקציב", "'001|14.5|15.5", "'002|'=1+1|25.5", "'003|34.5|35.5"));
    EXPECT_THAT(opened.paths, ElementsAre(job.outputPath));

    const Sheet sheet = buildSheet(readArrayFile(arrayFilePath(), job.kind), {});
    EXPECT_THAT(sheet.merges, ElementsAre(CellBlock{0, 0, 0, 2}));
    EXPECT_EQ(sheet.rows[0][0].style, (CellStyle{.isUnderlined = true, .alignment = Alignment::Centre}));
    EXPECT_EQ(
        sheet.rows[4][1].style,
        (CellStyle{.textColour = rgb(255, 0, 0), .isBold = true, .alignment = Alignment::Right, .left = Border::Thin}));

    {
        // This program has no window of its own that the user looks at: the one that started it tells where it lies.
        const NoSpreadsheetProgram desktop;
        const ExportProgramEnd unshown = runExportProgram({"OpenExcelArrayDatFileGridDialog"}, services);
        EXPECT_EQ(unshown.unshownWorkbook, job.outputPath);
        EXPECT_EQ(unshown.exitCode(), workbookNotShownExitCode);
        EXPECT_EQ(opened.paths.size(), 1);
    }

    // A failure is not shown here either, but handed back, and the waiting program tells it.
    const ExportProgramEnd failed = runExportProgram({"openExcelArrayDatFilePeriodReport"}, services);
    EXPECT_EQ(failed.exitCode(), exportFailedExitCode);
    EXPECT_THAT(failed.output().toStdString(), testing::HasSubstr(shownPath(arrayFilePath()).toStdString()));
}

TEST_F(ExportProgramTest, TheRingShowsFromTheStartOfARun)
{
    /// Notes whether the ring is up when the program speaks.
    struct WatchingPrompts : ScriptedPrompts {
        Answer show(const Message& message) override
        {
            // Whole from the start: nothing else of the program is seen to fade it in over.
            const QWidget* ring = findWindow("frmProgressAnimation");
            isRingShown = ring != nullptr && ring->windowOpacity() == 1.0;
            return ScriptedPrompts::show(message);
        }
        bool isRingShown = false;
    } watching;
    watching.expect("לקריאת שערי המטבע יש לציין את תיקיית הנתונים");
    EXPECT_FALSE(runExportProgram({"CurrencyReadExcel"}, {watching, clock, settings}).succeeded);
    EXPECT_TRUE(watching.isRingShown);
    EXPECT_EQ(findWindow("frmProgressAnimation"), nullptr);
}

TEST_F(ExportProgramTest, TheProgramThatStartedTheExportGoesOnAndSaysWhenItFailedOrCrashedAndTheOldWorkbookStays)
{
    const QString workbook = inHome("report.xls");
    replaceFile(workbook, "old");
    const QString where = whereWorkbookIs(workbook);
    const QString notSaved = "והקובץ לא נשמר:\n" + shownPath(QDir::toNativeSeparators(workbook));
    struct Case {
        const char* script;
        QString told;
    };
    const std::vector<Case> cases{
        {"exit 0", {}},
        {"printf '%s' \"$1\"; exit 3", where},
        {"exit 2", {}},
        {"printf 'לא ניתן לכתוב את הקובץ'; exit 1", "לא ניתן לכתוב את הקובץ"},
        {"exit 1", "(קוד 1), " + notSaved},
        {"exit 7", "(קוד 7), " + notSaved},
        {"kill -SEGV $$", "נעצרה לפני שסיימה, " + notSaved},
        {"kill -KILL $$", "נעצרה לפני שסיימה, " + notSaved},
    };
    const QString standIn = inHome("pekovaDat");
    const QString go = inHome("go");
    for (const Case& run : cases) {
        SCOPED_TRACE(run.script);
        // It ends only once it is let go, long after the start has returned.
        replaceFile(standIn,
                    "#!/bin/sh\nwhile [ ! -e '" + go.toUtf8() + "' ]; do sleep 0.01; done\n" + run.script + '\n');
        QFile::setPermissions(standIn, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::remove(go);
        startExportProgram({standIn, {workbook}}, workbook, prompts);
        replaceFile(go, {});
        if (!run.told.isEmpty())
            prompts.expect(run.told);
        awaitExportPrograms();
        settle();
        EXPECT_EQ(readFile(workbook), "old");
    }

    // The real program, on a job that it cannot read.
    QFile::remove(arrayFilePath());
    prompts.expect(shownPath(arrayFilePath()));
    startExportProgram(ChildProgram::ours("pekovaDat", {"openExcelArrayDatFilePeriodReport"}), workbook, prompts);
    awaitExportPrograms();
    settle();
    EXPECT_EQ(readFile(workbook), "old");
}

TEST_F(ExportProgramTest, AWorkbookBoundForAFolderThatPassesIsKeptInTheUsersDocumentsOnBothRoads)
{
    // Such as a drill-down of a group's working file: the runtime folder is emptied at logout.
    const NoSpreadsheetProgram desktop;
    for (const QString& folder : {folders::runtime(), folders::work()}) {
        for (const bool throughProgram : {false, true}) {
            SCOPED_TRACE((folder + (throughProgram ? " pekovaDat" : "")).toStdString());
            settings.setFlag("misc", "usePekovaLoaderForExcel", throughProgram);
            ExportJob job{ExportKind::DrillDown, folder + "/בנק - פקובה מאוחד.xls", "בנק"};
            job.cell(1, 2).value = 1.0;
            const QString kept = folders::documents() + "/בנק - פקובה מאוחד.xls";
            QFile::remove(kept);
            prompts.expect(whereWorkbookIs(kept));
            EXPECT_TRUE(exportSheet(nullptr, services, job));
            awaitExportPrograms();
            settle();
            EXPECT_THAT(workbookRows(kept), ElementsAre("'בנק", "", "1"));
            EXPECT_FALSE(QFile::exists(job.outputPath));
        }
    }
    EXPECT_FALSE(folders::isPassing(folders::documents() + "/a.xls") ||
                 folders::isPassing(QDir::tempPath() + "/a.xls"));
    EXPECT_TRUE(opened.paths.isEmpty());
}

TEST_F(ExportProgramTest, BankTextsAreTypedInputButNeverFormulasAndTheirWorkbookIsNotOpened)
{
    const QStringList texts{"2024/02/05", "-1,234.5", "=HYPERLINK(\"x\")", "0012"};
    tagged::Writer out;
    out.beginArray({2, 5, 8});
    for (int field = 0; field < 8; ++field)
        for (int column = 0; column < 5; ++column)
            for (int row = 0; row < 2; ++row)
                field == 0 || field == 5 ? out.putText(field == 0 ? texts.value(column - 1) : "") : out.putLong(0);
    out.beginArray({5, 4});
    for (int index = 0; index < 20; ++index)
        index / 5 == 2 ? out.putText(index == 13 ? "@" : "") : out.putTruth(false);
    out.putText(inHome("bank.xls"));
    EXPECT_EQ(out.bytes().left(12).toHex(), "0c2003000200000000000000");
    replaceFile(arrayFilePath(), out.bytes() + "left over");

    {
        // It is not to be opened, so nothing is told of it either.
        const NoSpreadsheetProgram desktop;
        EXPECT_EQ(runExportProgram({"openExcelArrayDatFileMishkei"}, services).exitCode(), EXIT_SUCCESS);
    }
    EXPECT_THAT(workbookRows(inHome("bank.xls")), ElementsAre("05/02/2024|-1234.5|'=HYPERLINK(\"x\")|'0012"));
    EXPECT_TRUE(opened.paths.isEmpty());
}

TEST_F(ExportProgramTest, TheProgramAddsNewRatesOnceAndAlwaysAnswers)
{
    const QString folder = inHome("my data");
    QDir().mkpath(folder);
    RateStore(folder).addNewer({{day("02/01/2024"), {3.6}}});
    CellRows rows{{{u"date"_s}, {u"US DOLLAR"_s}, {u"EUR"_s}, {u"Gold"_s}}};
    for (const char* date : {"08/01/2024", "09/01/2024", "01/01/2024", "02/01/2024", "03/01/2024"})
        rows.push_back({SheetCell::ofDate(day(date)), {3.65}, {4.01}, {9.0}});
    replaceFile(downloadedRatesPath(), xlsxFile({rows}));

    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(askProgram(ChildProgram::ours("pekovaDat", {"CurrencyReadExcel", folder + '/', "MESSAGEHANDLE"})),
                  "pekovaCurrencyReadExcel OK");
        const auto days = RateStore(folder).days();
        ASSERT_EQ(days.size(), 2U);
        EXPECT_EQ(days.back().date, day("03/01/2024"));
        EXPECT_EQ(days.back().rates, (DayRates{{}, {3.65, 4.01}}.rates));
    }

    Mailbox caller;
    QString answer;
    QObject::connect(&caller, &Mailbox::received, [&](const QString& text) { answer = text; });
    // A sheet of no known currency would store days that could never get their rates.
    replaceFile(downloadedRatesPath(),
                xlsxFile({{{{u"date"_s}, {u"Us Dollar"_s}}, {}, {}, {SheetCell::ofDate(day("10/01/2024")), {3.7}}}}));
    EXPECT_FALSE(runExportProgram({"CurrencyReadExcel", folder, caller.handle()}, services).succeeded);
    caller.deliverPending();
    EXPECT_EQ(answer, "pekovaCurrencyReadExcel NOEXCEL");
    EXPECT_EQ(RateStore(folder).newestDate(), day("03/01/2024"));

    replaceFile(downloadedRatesPath(), "<html>");
    answer.clear();
    prompts.expect(shownPath(downloadedRatesPath()));
    EXPECT_FALSE(runExportProgram({"CurrencyReadExcel", folder, caller.handle()}, services).succeeded);
    caller.deliverPending();
    EXPECT_EQ(answer, "pekovaCurrencyReadExcel NOEXCEL");
}

TEST_F(ExportProgramTest, AnEmptyStoreTakesEveryDatedRowFromTheFourthOnThatIsLaterThanTheFirstOfJanuary1988)
{
    const QString folder = inHome("rates");
    QDir().mkpath(folder);
    const auto dated = [](const char* date, double rate) {
        return std::vector<SheetCell>{SheetCell::ofDate(day(date)), {rate}};
    };
    replaceFile(downloadedRatesPath(), xlsxFile({{{{u"date"_s}, {u"US DOLLAR"_s}},
                                                  dated("05/01/1988", 9.0),
                                                  {},
                                                  dated("01/01/1988", 3.0),
                                                  {{u"ממוצע"_s}, {3.5}},
                                                  dated("31/12/1987", 2.9),
                                                  dated("02/01/1988", 3.1)}}));

    EXPECT_TRUE(importExchangeRateSheet(folder, u"MESSAGEHANDLE"_s, prompts));
    QStringList stored;
    for (const DayRates& stamped : RateStore(folder).days())
        stored << u"%1 %2"_s.arg(formatDate(stamped.date)).arg(*stamped.rates[0]);
    EXPECT_THAT(stored, ElementsAre("02/01/1988 3.1"));
}

TEST_F(ExportProgramTest, ARateThatTheSheetLacksIsLeftEmptyAndOneThatIsNoNumberStoresNothing)
{
    const QString folder = inHome("rates");
    QDir().mkpath(folder);
    const auto sheet = [](const QString& euro) {
        return xlsxFile({{{{u"date"_s}, {u"US DOLLAR"_s}, {u"EUR"_s}},
                          {},
                          {},
                          {SheetCell::ofDate(day("02/01/2024")), {3.6}, {euro}},
                          {SheetCell::ofDate(day("03/01/2024")), {3.7}, {4.1}}}});
    };
    replaceFile(downloadedRatesPath(), sheet(u"ארבע"_s));
    prompts.expect("שער EUR ליום 02/01/2024 אינו מספר: \"ארבע\"");
    EXPECT_FALSE(importExchangeRateSheet(folder, u"MESSAGEHANDLE"_s, prompts));
    EXPECT_EQ(RateStore(folder).newestDate(), std::nullopt);

    replaceFile(downloadedRatesPath(), sheet({}));
    EXPECT_TRUE(importExchangeRateSheet(folder, u"MESSAGEHANDLE"_s, prompts));
    const DataFile store(folder + "/currency.mdb", DataFile::Access::ReadOnly);
    EXPECT_THAT(rowsOf(store, "SELECT ExchangeDate, USDOLLAR, EUR IS NULL, ENGLISHPOUND IS NULL FROM ExchangeRates"),
                ElementsAre("2024-01-02|3.6|1|1", "2024-01-03|3.7|0|1"));
}

} // namespace
} // namespace pekova::test
