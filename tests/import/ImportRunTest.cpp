#include "import/ImportRun.h"

#include "converter/ConversionRun.h"
#include "converter/JobFile.h"
#include "import/DefinitionStore.h"

#include "import/ImportedLines.h"
#include "import/Staging.h"
#include "ledger/IgnoreAlways.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "support/Imports.h"
#include "support/TestServices.h"

#include <QFile>

#include <gmock/gmock.h>

namespace pekova::test {
namespace {

using testing::ElementsAre;
using Ending = ImportResult::Ending;

class ImportRunTest : public ServicesTest, ImportDisplay {
protected:
    ImportRunTest()
    {
        clock.set("10/04/2024");
        file.addResetLine("29/02/2024", 1000);
    }

    ImportResult run(ImportRequest request = {.appTypeNum = 1, .isUnattended = true, .ignoreOldResetLine = true})
    {
        storeDefinition(file, definition);
        return runImport(services, file, request, *this);
    }

    void import(const QStringList& rows)
    {
        writeWorkbook(rows);
        ASSERT_EQ(run().status, "OK");
    }

    QStringList budgets() const
    {
        return file.rows("SELECT printf('%g %g', [out], realtzefi) FROM pekova WHERE IndTzefi ORDER BY [date]");
    }

    TestLedger file;
    ImportDefinition definition = bankDefinition();
    QStringList activities;

private:
    void showFile(const QString&, int) override {}
    void showActivity(const QString& text) override { activities << text; }
    void showRowProgress(int) override {}
    bool review(std::vector<ReviewRow>&, QDate) override { return true; }
};

TEST_F(ImportRunTest, AnImportStoresEveryColumnAndKeepsTheWorkbooksOrderWithinADay)
{
    definition.indNewOnly = true;
    const QStringList rows{"07/03/2024|3|ג'ינס|-30", "05/03/2024||שכר|1,000", "07/03/2024|4|d|15.5",
                           "05/03/2024|2|b|-7", "28/02/2024|9|history|-1"};
    import(rows);
    EXPECT_FALSE(activities.contains("עדכון הסתיים"));
    file.exec("UPDATE pekova SET comment = 'mine', kind = '-5' WHERE confirm = '3'");
    clock.set("11/04/2024");
    activities.clear();
    import(rows);
    // The rows that were imported before take over their lines' edits, which the run's window tells.
    EXPECT_EQ(activities.indexOf("עדכון הסתיים") - activities.indexOf("...מעדכן שורות"), 1);

    QStringList columns =
        file.rows("SELECT 'quote([' || name || '])' FROM pragma_table_info('pekova') WHERE name <> 'id'");
    EXPECT_THAT(
        file.rows("SELECT " + columns.join(" || '|' || ") + " FROM pekova WHERE relate ORDER BY id"),
        ElementsAre("'+1'|'2024-03-05'|' '|'שכר'|1000.0|0.0|NULL|NULL|' '|'ללא צבע'|-1|0|500001|NULL|1|1|NULL|NULL|0|"
                    "'2024-03-05'|NULL|'2024-04-11'|' '|-1|-1|0|NULL|NULL|' '",
                    "'-2'|'2024-03-05'|'2'|'b'|0.0|7.0|NULL|NULL|' '|'ללא צבע'|-1|0|100001|NULL|1|1|NULL|NULL|0|"
                    "'2024-03-05'|NULL|'2024-04-10'|' '|-1|-1|0|NULL|NULL|' '",
                    "'-5'|'2024-03-07'|'3'|'ג`ינס'|0.0|30.0|NULL|NULL|' '|'ללא צבע'|-1|0|100001|NULL|1|1|NULL|NULL|0|"
                    "'2024-03-07'|NULL|'2024-04-10'|'mine'|-1|-1|0|NULL|NULL|' '",
                    "'+1'|'2024-03-07'|'4'|'d'|15.5|0.0|NULL|NULL|' '|'ללא צבע'|-1|0|500001|NULL|1|1|NULL|NULL|0|"
                    "'2024-03-07'|NULL|'2024-04-10'|' '|-1|-1|0|NULL|NULL|' '"));
}

TEST_F(ImportRunTest, AnImportOnceLeavesEveryLineOfItsDefinitionOrdinaryWhateverItsDate)
{
    import({"05/03/2024|1|before|-5"});
    file.add({.date = "20/02/2024",
              .amount = -3,
              .detail = "old",
              .kind = "-2",
              .more = {{"relate", -1}, {"filenum", 1}, {"apptypenum", 1}}});
    definition.indSingleUse = true;
    writeWorkbook({"06/03/2024|2|once|-7"});
    ASSERT_EQ(run({.appTypeNum = 1, .singleUseFileNum = 1, .isUnattended = true}).status, "OK");
    EXPECT_EQ(
        file.rows("SELECT detail FROM pekova WHERE coalesce(relate, filenum, apptypenum) IS NULL ORDER BY [date]"),
        QStringList({"old", "once"}));
}

TEST_F(ImportRunTest, AnImportedLineThatCarriesTheResetMarkStaysOnItsDayWhateverItsTimeOfDay)
{
    import({"05/03/2024|1|a|-5"});
    // A converted file may store a day with its time.
    file.exec("UPDATE pekova SET zee = 'ZZZZZZZZZZ', [date] = '2024-03-05 15:00:00' WHERE relate = -1");
    import({"01/03/2024|2|b|-7", "05/03/2024|1|a|-5", "06/03/2024|3|c|-9"});
    EXPECT_THAT(linesOf(file), ElementsAre("05/03|1|a|-5", "06/03|3|c|-9"));
}

TEST_F(ImportRunTest, SummariesAreReplacedNotDoubledAndFollowTheDefinition)
{
    definition.income.groupsByDate = true;
    definition.income.summaryDetail = "תקבולים";
    const QStringList rows{"28/02/2024|10|a|-10", "05/03/2024|11|b|100", "05/03/2024|12|c|50", "06/03/2024|13|d|-80"};
    import(rows);
    import(rows);
    EXPECT_THAT(linesOf(file), ElementsAre("05/03|[ + ]|תקבולים|150", "06/03|13|d|-80"));
    EXPECT_THAT(linesOf(file, "summaryid = (SELECT id FROM pekova WHERE is_summary)", "pekova_summary_details"),
                ElementsAre("05/03|11|b|100", "05/03|12|c|50"));

    definition.income.groupsByDate = false;
    ImportedLines(file, clock, definition).reapply();
    EXPECT_THAT(linesOf(file), ElementsAre("05/03|11|b|100", "05/03|12|c|50", "06/03|13|d|-80"));
    EXPECT_EQ(file.count("pekova_summary_details"), 0);

    // Details are told apart as they are stored, though not by case.
    definition.income.groupsByDetail = true;
    file.exec("UPDATE pekova SET detail = 'B' WHERE confirm = '12'");
    ImportedLines(file, clock, definition).reapply();
    EXPECT_THAT(linesOf(file), ElementsAre("05/03|[ + ]|b|150", "06/03|13|d|-80"));
    file.exec("UPDATE pekova_summary_details SET detail = 'b ' WHERE confirm = '12'");
    ImportedLines(file, clock, definition).reapply();
    EXPECT_THAT(linesOf(file), ElementsAre("05/03|[ + ]|b|100", "05/03|[ + ]|b |50", "06/03|13|d|-80"));
}

TEST_F(ImportRunTest, KnownReferencesKeepTheUsersEdits)
{
    definition.indNewOnly = definition.indNewAmount = true;
    import({"06/03/2024|13|d|-80", "07/03/2024|14|e|-5", "08/03/2024|0|f|-1"});
    file.exec("UPDATE pekova SET kind = '-5', detail = 'mine', comment = 'note', [date] = '2024-03-09' WHERE relate");
    clock.set("11/04/2024");
    import({"06/03/2024|13|d|-85", "07/03/2024|14|e|5", "08/03/2024|0|f|-1"});
    EXPECT_THAT(linesOf(file), ElementsAre("08/03|0|f|-1", "09/03|13|mine|-85", "09/03|14|mine|5"));
    EXPECT_THAT(file.rows("SELECT kind, comment, modifDate FROM pekova WHERE detail = 'mine' ORDER BY confirm"),
                ElementsAre("-5|note|2024-04-11", "+1|note|2024-04-11"));

    // A key that the user wrote with blanks around it is no longer the workbook's.
    file.exec("UPDATE pekova SET confirm = ' 13' WHERE confirm = '13'");
    import({"06/03/2024|13|d|-85", "07/03/2024|14|e|5", "08/03/2024|0|f|-1"});
    EXPECT_THAT(linesOf(file), ElementsAre("06/03|13|d|-85", "08/03|0|f|-1", "09/03|14|mine|5"));
}

TEST_F(ImportRunTest, BudgetsAreGivenBackAndReducedAgain)
{
    addImportBudget(file, "31/03/2024", 100);
    addImportBudget(file, "30/04/2024", 100);
    definition.indTzefi = definition.indTzefiMoveWhenBudgetEnds = definition.indNewOnly = true;
    definition.indNewAmount = true;
    definition.expense.tzefiKind = "-2";
    import({"15/03/2024|1|a|-120", "20/03/2024|2|b|-30"});
    EXPECT_THAT(budgets(), ElementsAre("0 -20", "70 70"));
    import({"15/03/2024|1|a|-60"});
    EXPECT_THAT(budgets(), ElementsAre("40 40", "100 100"));

    // The link is kept, so the budget must not grow.
    definition.indTzefi = false;
    import({"15/03/2024|1|a|-60"});
    EXPECT_THAT(budgets(), ElementsAre("40 40", "100 100"));
}

TEST_F(ImportRunTest, AFailureLeavesTheLedgerAsItWas)
{
    import({"05/03/2024|11|b|100"});
    writeWorkbook({"05/03/2024|12|c|7", "06/03/2024|13|refused|8"});
    file.exec("CREATE TRIGGER refuse BEFORE INSERT ON pekova WHEN new.detail = 'refused' "
              "BEGIN SELECT RAISE(ABORT, 'no'); END");
    EXPECT_EQ(run().status, "היבוא לא הושלם בהצלחה");

    QFile damaged(inHome("bank.xls"));
    ASSERT_TRUE(damaged.resize(100));
    EXPECT_EQ(run().ending, Ending::Stopped);
    damaged.remove();
    prompts.expect("קובץ היבוא לא נמצא\n" + shownPath(inHome("bank.xls")));
    EXPECT_EQ(run({.appTypeNum = 1, .ignoreOldResetLine = true}).ending, Ending::Stopped);
    EXPECT_EQ(run({.appTypeNum = 1, .isUnattended = true}).status, "שורת האיפוס נמצאת בתאריך מוקדם");

    definition.indNewOnly = true;
    writeWorkbook({"05/03/2024|12|c|7", "06/03/2024|12|d|8"});
    prompts.expectChoice("קיימות שורות עם אותה אסמכתא", std::nullopt);
    EXPECT_EQ(run().ending, Ending::Cancelled);
    EXPECT_THAT(linesOf(file), ElementsAre("05/03|11|b|100"));
}

TEST_F(ImportRunTest, AConverterThatCrashesOrFailsStopsTheImportBeforeAnythingIsRead)
{
    writeWorkbook({"05/03/2024|11|b|100"});
    storeDefinition(file, definition);
    setIndTrovix(file, 1, true);
    const QString standIn = inHome("Trovix");
    const ImportRequest request{.appTypeNum = 1, .ignoreOldResetLine = true, .converter = ChildProgram{standIn}};
    const auto converterDoes = [&](const QByteArray& script) {
        replaceFile(standIn, "#!/bin/sh\n" + script + '\n');
        QFile::setPermissions(standIn, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    const QByteArray notAllConverted = "exit " + QByteArray::number(notAllConvertedExitCode);
    for (const auto& [script, told] :
         {std::pair<QByteArray, const char*>{"kill -SEGV $$", "נעצרה לפני שסיימה, ולכן היבוא לא בוצע"},
          {"kill -KILL $$", "נעצרה לפני שסיימה, ולכן היבוא לא בוצע"},
          {notAllConverted, "לא המירה את כל הקבצים שנבחרו, ולכן היבוא לא בוצע"},
          {"exit 4", "הסתיימה בשגיאה (קוד 4), ולכן היבוא לא בוצע"}}) {
        SCOPED_TRACE(script.constData());
        converterDoes(script);
        prompts.expect(told);
        EXPECT_NE(run(request).ending, Ending::Imported);
        EXPECT_EQ(file.count(), 1);
    }

    // Without a run list it converts every job.
    converterDoes(R"([ "$1" = a ] || exit 9)");
    prompts.expect("היבוא הושלם בהצלחה");
    EXPECT_EQ(run(request).ending, Ending::Imported);
    EXPECT_THAT(linesOf(file), ElementsAre("05/03|11|b|100"));
}

TEST_F(ImportRunTest, TheConverterWithoutItsSettingsStopsTheImportAtOnce)
{
    writeWorkbook({"05/03/2024|11|b|100"});
    storeDefinition(file, definition);
    setIndTrovix(file, 1, true);
    ASSERT_FALSE(QFile::exists(settings.pathOf(JobFile::fileName)));

    prompts.expect("תוכנת המרת הקבצים לא המירה את כל הקבצים שנבחרו, ולכן היבוא לא בוצע");
    EXPECT_NE(run({.appTypeNum = 1, .ignoreOldResetLine = true}).ending, Ending::Imported);
    EXPECT_EQ(file.count(), 1);
}

TEST_F(ImportRunTest, AWronglyMappedWorkbookStopsTheRunButOneWithoutRowsDoesNot)
{
    ImportDefinition other = definition;
    other.fileNum = 2;
    other.fileName = "other.xls";
    storeDefinition(file, other);
    writeWorkbook({"06/03/2024|20|other|1"}, other.fileName);
    import({"05/03/2024|11|b|100"});

    for (const QString& row : {u"11|05/03/2024|b|100"_s, u"05/03/2024|11|100|b"_s}) {
        writeWorkbook({"a|b|c|d", row, row});
        EXPECT_EQ(run().status, "נא להגדיר מחדש את המיפוי\n" + inHome("bank.xls"));
        EXPECT_THAT(linesOf(file), ElementsAre("05/03|11|b|100", "06/03|20|other|1"));
    }
    import({"printed|10/04/2024|account|123", "date|ref|detail|sum"});
    EXPECT_THAT(linesOf(file), ElementsAre("06/03|20|other|1"));
    writeWorkbook({});
    prompts.expect("נא להגדיר מחדש את המיפוי");
    EXPECT_EQ(run().status, "OK");
    EXPECT_EQ(prompts.lastText(), "נא להגדיר מחדש את המיפוי");
}

TEST_F(ImportRunTest, IgnoringARowWithoutAReferenceSparesTheOthers)
{
    definition.indNewOnly = true;
    storeDefinition(file, definition);
    Line fee = importedLine(definition, Side::Expense, clock.today());
    fee.date = QDate(2024, 3, 5);
    fee.confirm = " ";
    fee.detail = "fee";
    fee.out = 12.5;
    addToIgnoreAlways(file, fee);
    import({"05/03/2024||fee|-12.5", "06/03/2024|1|b|7"});
    EXPECT_THAT(linesOf(file), ElementsAre("06/03|1|b|7"));
    import({"05/03/2024||rent|-900", "06/03/2024|1|b|7"});
    EXPECT_THAT(linesOf(file), ElementsAre("05/03| |rent|-900", "06/03|1|b|7"));
}

TEST_F(ImportRunTest, RowsOfOneAccountAreKnownByTheirUniqueIds)
{
    definition.indNewOnly = true;
    definition.fldUniqueId = {5};
    definition.fldAccount = {6};
    definition.account = "77";
    import({"05/03/2024|1|a|10|x|77", "06/03/2024|1|b|20|y|77", "07/03/2024|1|c|30|z|78"});
    file.exec("UPDATE pekova SET detail = 'mine' WHERE uniqueid = 'y'");
    import({"05/03/2024|1|a|10|x|77", "06/03/2024|2|b|20|Y|77"});
    EXPECT_THAT(linesOf(file), ElementsAre("05/03|1|a|10", "06/03|2|mine|20"));
}

TEST_F(ImportRunTest, RegroupingWritesTheSummaryAgainUnderANewIdAndKeepsItsName)
{
    definition.income.groupsByDate = true;
    import({"05/03/2024|11|b|100", "05/03/2024|12|c|50"});
    file.exec("UPDATE pekova SET detail = 'mine' WHERE is_summary");
    file.exec("UPDATE pekova_summary_details SET [in] = 70 WHERE confirm = '12'");
    const auto summaryId = [&] { return file.value<qint64>("SELECT id FROM pekova WHERE is_summary").value(); };
    const qint64 before = summaryId();
    const auto replaced = regroupImportedSummaries(file, clock);
    EXPECT_THAT(linesOf(file), ElementsAre("05/03|[ + ]|mine|170"));
    const qint64 after = summaryId();
    EXPECT_GT(after, before);
    EXPECT_EQ(replaced, (std::map<LineRef, LineRef>{{{LineTable::Ledger, before}, {LineTable::Ledger, after}}}));
    EXPECT_THAT(file.rows("SELECT DISTINCT summaryid FROM pekova_summary_details"),
                ElementsAre(QString::number(after)));
}

TEST_F(ImportRunTest, SeparateColumnsDropRowsWithBothAmounts)
{
    definition.negativeValField = NegativeValues::SeparateColumns;
    definition.expense.column = {5};
    definition.expense.isInverted = true;
    definition.fldAccount = {6};
    definition.account = "77";
    // Rows of another account are told of too, before the account is looked at.
    prompts.expect("בקובץ bank נמצאו שורות יבוא אשר קיימות בהן גם סכום של הכנסה וגם סכום של הוצאה,  שורות אלה לא "
                   "יכנסו לפקובה ");
    import({"date|ref|detail|in|out|account", "05/03/2024|1|it's|1,200.50||77", "06/03/2024|2|b||80-|77",
            "07/03/2024|3|c|1|2|77", "08/03/2024|4|d|3|4|78", "09/03/2024|5|e|5||78"});
    EXPECT_THAT(linesOf(file), ElementsAre("05/03|1|it`s|1200.5", "06/03|2|b|-80"));
}

TEST_F(ImportRunTest, FiltersCompareLiterally)
{
    CellRows rows;
    for (const char* text : {"a_b", "%", "AXB", "", "  "})
        rows.push_back({typedCell("05/03/2024"), {}, typedCell(text), typedCell("-1")});
    using enum FilterType;
    // A closing semicolon leaves an empty value, which every field contains. Blanks are no empty field.
    const std::tuple<FilterType, QString, QString> cases[] = {
        {Equals, "A_B;z", "a_b,"},   {Differs, "a_b", "%,AXB, ,  ,"},
        {Contains, "x;%", "%,AXB,"}, {Contains, "x;", "a_b,%,AXB, ,  ,"},
        {Lacks, "b;%", " ,  ,"},     {Lacks, "b;", ""},
        {Empty, "", " ,"},           {NotEmpty, "", "a_b,%,AXB,  ,"}};
    definition.income.isImported = false;
    for (const auto& [type, value, kept] : cases) {
        definition.filters[1] = {{3}, type, value};
        QString details;
        for (const Line& line : stageDefinitionRows(definition, rows, clock.today()).lines) {
            details += line.detail + u',';
            EXPECT_EQ(line.kind, Kind::parse(u"-2"));
        }
        EXPECT_EQ(details, kept);
    }
}

TEST_F(ImportRunTest, ATextIsStoredAsADateOnlyWithTwoSeparatorsOfOneKind)
{
    CellRows rows;
    for (const char* text : {"05/03-2024", "05/03/2024", "5.3.2024", "2024-03-05", "05.03/2024"})
        rows.push_back({typedCell("05/03/2024"), {}, SheetCell::ofText(text), typedCell("-1")});
    QStringList details;
    for (const Line& line : stageDefinitionRows(definition, rows, clock.today()).lines)
        details << line.detail;
    EXPECT_EQ(details, QStringList({"05/03-2024", "2024/03/05", "2024/03/05", "2024/03/05", "05.03/2024"}));
}

} // namespace
} // namespace pekova::test
