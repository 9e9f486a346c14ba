#include "import/ui/ImportWindows.h"

#include "classification/Classification.h"
#include "converter/JobFile.h"
#include "import/Review.h"
#include "import/ui/ColumnMapping.h"
#include "import/ui/SidePanel.h"
#include "import/ui/TickTable.h"
#include "ledger/IgnoreAlways.h"
#include "platform/Folders.h"
#include "support/Imports.h"
#include "support/TestServices.h"
#include "support/Windows.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <gmock/gmock.h>

namespace pekova::test {
namespace {

using testing::ElementsAre;
using Script = std::function<void(QWidget&)>;

QTableWidget& table(QWidget& window)
{
    return *window.findChild<QTableWidget*>();
}

QString column(QWidget& window, int index)
{
    QStringList cells;
    for (int row = 0; row < table(window).rowCount(); ++row)
        cells << cellText(table(window), row, index);
    return cells.join(u' ');
}

class ImportWindowsTest : public ServicesTest {
protected:
    ImportWindowsTest()
    {
        clock.set("10/04/2024");
        file.addResetLine("31/03/2024", 1000);
    }

    void runWindow(const Script& beforeOk = [](QWidget&) {})
    {
        expectDialog("frmImport_ExcelProcess", [&](QWidget& window) {
            beforeOk(window);
            click(window, "cmdOk");
        });
        showImportRun(nullptr, services, file, importSources().front());
    }

    void importSource(const Script& beforeOk = [](QWidget&) {})
    {
        prompts.expect("היבוא הושלם בהצלחה");
        runWindow(beforeOk);
    }

    void edit(const Script& script)
    {
        expectDialog("frmImport_ExcelDefinition", [&](QWidget& editor) {
            script(editor);
            click(editor, "CmdExit");
        });
        editImportDefinitions(nullptr, services, file, importSources().front());
    }

    /// Copies the definitions in the given rows of the other file's list into the edited one.
    void copyFrom(QWidget& editor, const TestLedger& other, std::initializer_list<int> rows)
    {
        expectFileChoice(other.path());
        expectDialog("frmSelectImportCatalogs", [rows](QWidget& list) {
            for (const int row : rows)
                clickCell(table(list), row, 0);
            click(list, "cmdOk");
        });
        click(editor, "uctlImportCatalogs");
    }

    static Script reviewing(const Script& script)
    {
        return [script](QWidget&) { expectDialog("frmImport_HHH_Wrong", script); };
    }

    void storeSuppliers()
    {
        definition.cardType = CardType::Suppliers;
        definition.paymentDays = 30;
        definition.indNewOnly = true;
        storeDefinition(file, definition);
        writeWorkbook({"28/02/2024|500|a|-1", "10/03/2024|501|b|-2", "20/03/2024|502|c|-12.5", "25/03/2024|503|d|-4",
                       "05/04/2024|504|e|-5"});
    }

    TestLedger file;
    ImportDefinition definition = bankDefinition();
};

TEST_F(ImportWindowsTest, AKindPickedIntoAnEmptyBoxComesWithTheFirstTypeAndOnlyThen)
{
    const Classification lists = Classification::load(file);
    SidePanel panel(Side::Expense, lists);
    panel.showSide({.isImported = true});
    showWindow(panel);
    auto& types = child<QComboBox>(panel, "CmbTypeNumOut");
    const auto pick = [&] {
        expectDialog("frmSelectKind", [](QWidget& picker) {
            auto& grid = child<QTableView>(picker, "fgKind");
            clickCell(grid, grid.model()->rowCount() - 1, 0);
        });
        doubleClick(child(panel, "TxtKindOut"));
    };
    ASSERT_EQ(types.currentIndex(), -1);
    pick();
    EXPECT_EQ(types.currentIndex(), 0);
    types.setCurrentIndex(-1);
    pick();
    EXPECT_EQ(types.currentIndex(), -1);
}

TEST_F(ImportWindowsTest, ANewDefinitionNeedsAFolderAndAMapping)
{
    writeWorkbook({"תאריך|אסמכתא|פרטים|סכום", "02/04/2024|101|לקוח|1000", "03/04/2024|102|חשמל|-250.5"}, "o'neil.xls");
    edit([&](QWidget& editor) {
        EXPECT_FALSE(table(editor).horizontalHeader()->isVisible());
        prompts.expect("חובה להגדיר תיקיית קבצים לפני פתיחת כרטסת");
        click(editor, "CmdNewCatalog");
        fill(editor, "txtFolder", inHome("") + "\t");
        click(editor, "CmdNewCatalog");
        fill(editor, "TxtFileName", "o'neil.xls");
        fill(editor, "TxtFileDesc", "בנק");
        // An expense's sign is refused for incomes, whether or not the file has such a kind.
        for (const char* kind : {"-1", "-77"}) {
            fill(editor, "TxtKindIn", kind);
            prompts.expect("סיווג שלילי אינו יכול להשתייך להכנסה");
            click(editor, "CmdSaveCatalog");
        }
        fill(editor, "TxtKindIn", "+1");
        fill(editor, "TxtKindOut", "-2");
        for (const char* list : {"CmbTypeNumIn", "CmbTypeNumOut"}) {
            child(editor, list).setFocus();
            press(editor, Qt::Key_Down);
        }
        // Black, chosen, shows its sample.
        expectDialog("dlgColour", [](QWidget& dialog) {
            dynamic_cast<QColorDialog&>(dialog).setCurrentColor(Qt::black);
            dynamic_cast<QDialog&>(dialog).accept();
        });
        // A click or a key does nothing; a double click opens the dialog.
        click(editor, "txtColorOut");
        child(editor, "txtColorOut").setFocus();
        press(editor, Qt::Key_Space);
        EXPECT_EQ(textOf(editor, "txtColorOut"), "ללא");
        doubleClick(child(editor, "txtColorOut"));
        EXPECT_EQ(textOf(editor, "txtColorOut"), "דוגמא");
        prompts.expect("לא הוגדר מיפוי לכרטסת");
        click(editor, "CmdSaveCatalog");
        prompts.expect("לא הוגדר מיפוי לכרטסת");
        click(editor, "CmdExit");
        expectDialog("frmImport_ExcelMapping", [&](QWidget& mapping) {
            prompts.expect("יש למלא את שדות המיפוי חובה");
            click(mapping, "CmdSave");
            for (int number = 1; const char* list : {"CmbDate", "CmbConfirm", "CmbDetail", "CmbIn", "CmbOut"})
                chooseItem(mapping, list, QString::number(std::min(number++, 4)));
            fill(mapping, "txt_Find_Value", "250");
            click(mapping, "cmd_Find_Next");
            EXPECT_EQ(child<QTableView>(mapping, "MSHFlexGrid1").currentIndex().row(), 2);
            screenshot(mapping, "import-mapping");
            click(mapping, "CmdSave");
        });
        click(editor, "CmdCatalogDetails");
        prompts.expect("נתונים הוספו");
        click(editor, "CmdSaveCatalog");
        screenshot(editor, "import-editor");
    });
    // An empty box of days is read as 0; a new definition leaves the filters without a comparison Null.
    EXPECT_THAT(file.rows("SELECT FileNum, FileName, FldIn, FldOut, NegativeValField, quote(FilterType1), "
                          "quote(FilterType2), ColorIn, ColorOut, PaymentDays FROM HHHFiles"),
                ElementsAre("1|o'neil.xls|F4|F4|1|NULL|NULL|-1|0|0"));
    // Read again, black is no highlight.
    edit([&](QWidget& editor) {
        EXPECT_TRUE(table(editor).horizontalHeader()->isVisible());
        clickCell(table(editor), 0, 2);
        EXPECT_EQ(textOf(editor, "txtColorOut"), "ללא");
        EXPECT_EQ(child<QComboBox>(editor, "CmbFilterType1").currentIndex(), -1);
        // With definitions, an emptied folder is refused and the box stays empty until one that exists is given.
        prompts.expect("התיקייה שנבחרה שגויה, אנא בחר תיקיה אחרת");
        fill(editor, "txtFolder", "\t");
        settle();
        EXPECT_EQ(textOf(editor, "txtFolder"), "");
        EXPECT_EQ(SourceSettings::load(file, 1).folder, inHome(""));
        fill(editor, "txtFolder", inHome("") + "\t");
    });
    importSource();
    importSource();
    EXPECT_THAT(linesOf(file), ElementsAre("02/04|101|לקוח|1000", "03/04|102|חשמל|-250.5"));
}

TEST_F(ImportWindowsTest, AChosenDefinitionShowsATypeOnEachSideButANewOneDoesNot)
{
    definition.expense = {.isImported = false, .typeNum = -1};
    storeDefinition(file, definition);
    edit([&](QWidget& editor) {
        clickCell(table(editor), 0, 2);
        EXPECT_EQ(child<QComboBox>(editor, "CmbTypeNumOut").currentIndex(), 0);
        click(editor, "CmdNewCatalog");
        EXPECT_EQ(child<QComboBox>(editor, "CmbTypeNumOut").currentIndex(), -1);
        click(editor, "CmdNewCatalog");
    });
}

TEST_F(ImportWindowsTest, ASupplierWithoutItsDaysOfPaymentShowsTheNoughtThatSavingItKeeps)
{
    definition.cardType = CardType::Suppliers;
    storeDefinition(file, definition);
    edit([&](QWidget& editor) {
        clickCell(table(editor), 0, 2);
        EXPECT_EQ(textOf(editor, "TxtPaymentDays"), "0");
    });
}

TEST_F(ImportWindowsTest, SavingANewDefinitionShowsTheRowThatWasCurrentBefore)
{
    storeDefinition(file, definition);
    writeWorkbook({"תאריך|אסמכתא|פרטים|סכום", "02/04/2024|101|לקוח|1000"}, "other.xls");
    edit([&](QWidget& editor) {
        clickCell(child<QTableWidget>(editor, "gCatalogs"), 0, 2);
        settle();
        click(editor, "CmdNewCatalog");
        fill(editor, "TxtFileName", "other.xls");
        fill(editor, "TxtFileDesc", "אחר");
        fill(editor, "TxtKindIn", "+1");
        fill(editor, "TxtKindOut", "-2");
        for (const char* list : {"CmbTypeNumIn", "CmbTypeNumOut"}) {
            child(editor, list).setFocus();
            press(editor, Qt::Key_Down);
        }
        expectDialog("frmImport_ExcelMapping", [&](QWidget& mapping) {
            for (int number = 1; const char* list : {"CmbDate", "CmbConfirm", "CmbDetail", "CmbIn", "CmbOut"})
                chooseItem(mapping, list, QString::number(std::min(number++, 4)));
            click(mapping, "CmdSave");
        });
        click(editor, "CmdCatalogDetails");
        prompts.expect("נתונים הוספו");
        click(editor, "CmdSaveCatalog");
        settle();
        EXPECT_EQ(textOf(editor, "TxtFileName"), "bank.xls");
        EXPECT_EQ(child<QTableWidget>(editor, "gCatalogs").currentRow(), 0);
    });
    EXPECT_THAT(file.rows("SELECT FileNum, FileName, FileDesc FROM HHHFiles ORDER BY 1"),
                ElementsAre("1|bank.xls|bank", "2|other.xls|אחר"));
}

TEST_F(ImportWindowsTest, AnEditPutBackAndAMappingDeclinedStillAskBeforeAnotherDefinitionIsShown)
{
    storeDefinition(file, definition);
    ImportDefinition other = definition;
    other.fileNum = 2;
    other.fileName = "other.xls";
    storeDefinition(file, other);
    writeWorkbook({"תאריך|אסמכתא|פרטים|סכום", "02/04/2024|101|לקוח|1000"});
    const QString question = " ? האם לשמור שינויים";
    edit([&](QWidget& editor) {
        const auto choose = [&](int row) {
            clickCell(child<QTableWidget>(editor, "gCatalogs"), row, 2);
            settle();
            return textOf(editor, "TxtFileName");
        };
        choose(0);
        click(editor, "ChkNewOnly");
        click(editor, "ChkNewOnly");
        prompts.expect(question, Answer::No);
        EXPECT_EQ(choose(1), "other.xls");
        EXPECT_EQ(choose(0), "bank.xls");
        // Choosing no workbook is a change too.
        expectFileChoice(std::nullopt);
        child<QLineEdit>(editor, "TxtFileName").actions().front()->trigger();
        prompts.expect(question, Answer::No);
        EXPECT_EQ(choose(1), "other.xls");

        EXPECT_EQ(choose(0), "bank.xls");
        expectDialog("frmImport_ExcelMapping", [](QWidget& mapping) { click(mapping, "CmdSave"); });
        click(editor, "CmdCatalogDetails");
        // Nor is it dropped unasked when the mapping is opened again and cancelled, or refused for want of its
        // workbook.
        expectDialog("frmImport_ExcelMapping", [](QWidget& mapping) { click(mapping, "CmdCancel"); });
        click(editor, "CmdCatalogDetails");
        ASSERT_TRUE(QFile::remove(inHome("bank.xls")));
        prompts.expect("הקובץ לא נמצא בתיקיית היבוא");
        click(editor, "CmdCatalogDetails");
        // A mapping that was not saved with its definition is asked about until something is saved.
        prompts.expect(question, Answer::No);
        EXPECT_EQ(choose(1), "other.xls");
        prompts.expect(question, Answer::No);
        EXPECT_EQ(choose(0), "bank.xls");
        prompts.expect(question, Answer::No);
    });
    EXPECT_THAT(file.rows("SELECT FileNum, IndNewOnly FROM HHHFiles ORDER BY 1"), ElementsAre("1|0", "2|0"));
}

TEST_F(ImportWindowsTest, AMarkIsChangedAndStoredBeforeTheQuestionAboutTheChangesOnShow)
{
    storeDefinition(file, definition);
    ImportDefinition other = definition;
    other.fileNum = 2;
    other.fileName = "other.xls";
    storeDefinition(file, other);
    edit([&](QWidget& editor) {
        auto& list = child<QTableWidget>(editor, "gCatalogs");
        clickCell(list, 0, 2);
        settle();
        fill(editor, "TxtFileDesc", "שונה");
        // The other row's lines are asked about first, and only then the changes of the one on show.
        prompts.expect("? האם את/ה רוצה למחוק את הרשומות הרלבנטיות מהפקובה", Answer::Yes);
        prompts.expect("! הנתונים נמחקו");
        prompts.expect(" ? האם לשמור שינויים", Answer::No);
        clickCell(list, 1, 1);
        settle();
        EXPECT_EQ(textOf(editor, "TxtFileName"), "other.xls");
        // A click on the row on show asks about its changes too, and No puts them back.
        fill(editor, "TxtFileDesc", "אחר");
        prompts.expect(" ? האם לשמור שינויים", Answer::No);
        clickCell(list, 1, 2);
        settle();
        EXPECT_EQ(textOf(editor, "TxtFileDesc"), "bank");
        // On its own row the mark is stored, and a save keeps it.
        fill(editor, "TxtFileDesc", "שונה");
        prompts.expect(" ? האם לשמור שינויים", Answer::Yes);
        // Told while the list still shows what it showed before the save.
        prompts.expect("נתונים עודכנו", Answer::Ok, [&] { EXPECT_EQ(list.item(1, 3)->text(), "bank"); });
        clickCell(list, 1, 0);
        settle();
    });
    EXPECT_THAT(file.rows("SELECT FileNum, bUsed, IndSingleUse, FileDesc = 'שונה' FROM HHHFiles ORDER BY 1"),
                ElementsAre("1|1|0|0", "2|1|0|1"));
}

TEST_F(ImportWindowsTest, TheBudgetKindsOpenWithTheirSidesAndThenFollowTheLastClickOrTheKindLeft)
{
    storeDefinition(file, definition);
    edit([&](QWidget& editor) {
        clickCell(child<QTableWidget>(editor, "gCatalogs"), 0, 2);
        settle();
        const auto open = [&] {
            return QString::number(child<QWidget>(editor, "TxtTzefiKindIn").isEnabled()) +
                   QString::number(child<QWidget>(editor, "TxtTzefiKindOut").isEnabled());
        };
        // A chosen definition opens them with their sides, whether or not imports reduce budgets.
        EXPECT_EQ(open(), "11");
        click(editor, "ChkTzefi");
        EXPECT_EQ(open(), "11");
        click(editor, "ChkTzefi");
        EXPECT_EQ(open(), "00");
        // A side ticked again opens its own when it has a kind.
        click(editor, "ChkIn");
        click(editor, "ChkIn");
        EXPECT_EQ(open(), "10");
        child<QLineEdit>(editor, "TxtKindIn").clear();
        click(editor, "ChkIn");
        click(editor, "ChkIn");
        EXPECT_EQ(open(), "00");
        // Leaving the side's kind opens its own as budgets are reduced.
        click(editor, "ChkTzefi");
        click(editor, "ChkIn");
        click(editor, "ChkIn");
        EXPECT_EQ(open(), "01");
        fill(editor, "TxtKindIn", "+1\t");
        EXPECT_EQ(open(), "11");
        click(editor, "ChkTzefi");
        prompts.expect(" ? האם לשמור שינויים", Answer::No);
    });
}

TEST_F(ImportWindowsTest, TheRowShownAfterASaveStandsAtTheTopOfTheList)
{
    for (int number = 1; number <= 40; ++number) {
        definition.fileNum = number;
        storeDefinition(file, definition);
    }
    edit([&](QWidget& editor) {
        auto& list = child<QTableWidget>(editor, "gCatalogs");
        clickCell(list, 20, 2);
        settle();
        fill(editor, "TxtFileDesc", "שונה");
        prompts.expect("נתונים עודכנו");
        click(editor, "CmdSaveCatalog");
        settle();
        EXPECT_EQ(list.currentRow(), 20);
        EXPECT_EQ(list.rowAt(0), 20);
    });
}

TEST_F(ImportWindowsTest, TheTypeClosesASideWithItsBudgetKindAndEachSummaryClosesTheOther)
{
    definition.income.groupsByDate = true;
    definition.income.groupsByDetail = true;
    definition.income.color = 255;
    storeDefinition(file, definition);
    edit([&](QWidget& editor) {
        clickCell(child<QTableWidget>(editor, "gCatalogs"), 0, 2);
        settle();
        const auto open = [&](const QString& name) { return child<QWidget>(editor, name).isEnabled(); };
        EXPECT_FALSE(open("ChkGroupIn"));
        EXPECT_FALSE(open("ChkDetailIn"));
        auto& sample = child<QPushButton>(editor, "txtColorIn");
        EXPECT_EQ(sample.text(), "דוגמא");
        EXPECT_THAT(sample.styleSheet().toStdString(), testing::HasSubstr("#ff0000"));
        chooseItem(editor, "CmbTypeNum", "ספקים");
        EXPECT_FALSE(open("TxtKindIn"));
        EXPECT_FALSE(open("TxtTzefiKindIn"));
        chooseItem(editor, "CmbTypeNum", "קופה/בנק");
        EXPECT_TRUE(open("TxtTzefiKindIn"));
        prompts.expect(" ? האם לשמור שינויים", Answer::No);
    });
}

TEST_F(ImportWindowsTest, SingleUseWithNewReferencesIsToldBeforeAFilterWithoutAType)
{
    storeDefinition(file, definition);
    edit([&](QWidget& editor) {
        clickCell(child<QTableWidget>(editor, "gCatalogs"), 0, 2);
        settle();
        click(editor, "chkSingleUse");
        click(editor, "ChkNewOnly");
        fill(editor, "TxtFilterValue1", "א");
        prompts.expect("לא ניתן לסמן יבוא חדשים בלבד כאשר מסומן יבוא חד פעמי");
        prompts.expect("חובה להזין סוג סינון");
        click(editor, "CmdSaveCatalog");
        EXPECT_EQ(focusName(editor), "CmbFilterType1");
        // The fields that cannot be saved do not hold the window open.
        prompts.expect("לא ניתן לסמן יבוא חדשים בלבד");
        prompts.expect("חובה להזין סוג סינון");
    });
    EXPECT_THAT(file.rows("SELECT IndSingleUse, IndNewOnly, coalesce(FilterValue1, '') FROM HHHFiles"),
                ElementsAre("0|0|"));
}

TEST_F(ImportWindowsTest, AFilterValueBoxGrowsOverWhatLiesBelowItWhileItHasTheFocus)
{
    storeDefinition(file, definition);
    edit([&](QWidget& editor) {
        clickCell(child<QTableWidget>(editor, "gCatalogs"), 0, 2);
        settle();
        auto& first = child<QPlainTextEdit>(editor, "TxtFilterValue1");
        auto& second = child<QPlainTextEdit>(editor, "TxtFilterValue2");
        const auto shown = [&] {
            // A box has its scroll bar while it is grown, and none while it is one line high.
            EXPECT_EQ(first.verticalScrollBar()->isVisible(), first.height() > 19);
            EXPECT_EQ(second.verticalScrollBar()->isVisible(), second.height() > 19);
            return u"%1 %2 %3"_s.arg(first.height())
                .arg(second.isVisible() ? second.height() : 0)
                .arg(second.geometry().top() > first.geometry().top() ? "below" : "above");
        };
        EXPECT_EQ(shown(), "19 19 below");
        fill(first, "חשבון;\nהעברה");
        EXPECT_EQ(shown(), "131 0 below");
        screenshot(editor, "import-definition-filter");
        child<QWidget>(editor, "CmbFilterType1").setFocus();
        settle();
        EXPECT_EQ(shown(), "19 19 below");
        second.setFocus();
        settle();
        EXPECT_EQ(shown(), "19 131 below");
        EXPECT_TRUE(first.isVisible());
        // Several values, one to a line, are still a filter without a type.
        prompts.expect("חובה להזין סוג סינון");
    });
}

TEST_F(ImportWindowsTest, TheEditorShowsItsTitlesAndTypesWhole)
{
    const QString longType = u"החזרי הוצאות נסיעה ואש\"ל לעובדים בחו\"ל"_s;
    file.addType(500123, longType);
    edit([&](QWidget& editor) {
        // As wide as a screen of 1024 by 768 lets it be, each title of the list reads whole.
        editor.resize(1016, 700);
        settle();
        const QHeaderView& titles = *child<QTableWidget>(editor, "gCatalogs").horizontalHeader();
        for (int column = 0; column < titles.count(); ++column)
            EXPECT_GE(titles.sectionSize(column), titles.sectionSizeHint(column)) << column;

        auto& types = child<QComboBox>(editor, "CmbTypeNumIn");
        const int item = types.findText(longType, Qt::MatchEndsWith);
        ASSERT_GE(item, 0);
        types.setEnabled(true);
        types.showPopup();
        settle();
        const QAbstractItemView& list = *types.view();
        EXPECT_GT(list.viewport()->width(), list.fontMetrics().horizontalAdvance(types.itemText(item)));
        EXPECT_LT(types.width(), list.width());
        screenshot(*list.window(), "import-editor-types");
        types.hidePopup();
    });
}

TEST_F(ImportWindowsTest, ListsHaveTheirStatedColumnWidthsWhateverRoomTheWindowLeaves)
{
    const auto widths = [](QWidget& window, const char* name, std::initializer_list<int> columns) {
        QStringList shown;
        for (const int column : columns)
            shown << QString::number(child<QTableWidget>(window, name).columnWidth(column));
        return shown.join(u' ');
    };
    storeSuppliers();
    importSource(reviewing([&](QWidget& review) {
        review.resize(796, 500);
        settle();
        EXPECT_EQ(widths(review, "flxgrd_ResetLine", {8}), "263");
        clickCell(table(review), 0, 1);
        click(review, "cmd_Confirm");
    }));
    expectDialog("frmIgnoreAlways", [&](QWidget& list) {
        list.resize(796, 500);
        settle();
        EXPECT_EQ(widths(list, "flxgrd_IgnoreAlways", {6, 7}), "263 167");
        click(list, "cmdClose");
    });
    showIgnoreAlways(nullptr, services, file);

    TestLedger other("other.qdlx");
    storeDefinition(other, definition);
    setImportFolder(file, 1, inHome(""));
    edit([&](QWidget& editor) {
        editor.resize(1300, 620);
        settle();
        EXPECT_EQ(widths(editor, "gCatalogs", {2, 3, 4}), "130 100 87");
        expectFileChoice(other.path());
        expectDialog("frmSelectImportCatalogs", [&](QWidget& list) {
            settle();
            EXPECT_EQ(widths(list, "msfg", {1, 2, 3}), "130 100 87");
            // The columns' sum and 250 twips.
            const QTableWidget& grid = table(list);
            EXPECT_EQ(grid.width(), grid.columnWidth(0) + 130 + 100 + 87 + 17);
            click(list, "cmdCancel");
        });
        click(editor, "uctlImportCatalogs");
    });
}

TEST_F(ImportWindowsTest, OnlyTheExpensesSummaryDetailIsCutToFiftyCharacters)
{
    const QString sixty = QString(60, u'א');
    definition.income.summaryDetail = definition.expense.summaryDetail = sixty;
    storeDefinition(file, definition);
    edit([&](QWidget& editor) {
        clickCell(child<QTableWidget>(editor, "gCatalogs"), 0, 2);
        settle();
        EXPECT_EQ(textOf(editor, "TxtDetailIn"), sixty);
        EXPECT_EQ(textOf(editor, "TxtDetailOut"), sixty.left(50));
    });
}

TEST_F(ImportWindowsTest, EarlyInvoicesAreRedatedIgnoredAndReleased)
{
    storeSuppliers();
    importSource(reviewing([](QWidget& review) {
        EXPECT_EQ(textOf(*review.parentWidget(), "lblStatus_B"), "...מיישם אינטראקטיביות לפי שורה");
        EXPECT_EQ(column(review, 5), "501 502 503");
        type(review, "150424\n");
        clickCell(table(review), 1, 1);
        screenshot(review, "import-review");
        click(review, "cmd_Confirm");
    }));
    importSource(reviewing([](QWidget& review) {
        EXPECT_EQ(column(review, 5), "503");
        click(review, "cmd_Confirm");
    }));
    EXPECT_THAT(linesOf(file, "origDate = '2024-03-10'"), ElementsAre("15/04|501|b|-2"));

    expectDialog("frmIgnoreAlways", [&](QWidget& list) {
        // Amounts read as their stored numbers.
        EXPECT_EQ(column(list, 3), "12.5");
        doubleClickCell(table(list), 0, 0);
        EXPECT_FALSE(isTicked(table(list), 0));
        clickCell(table(list), 0, 0);
        screenshot(list, "import-ignored");
        prompts.expect("האם אתה בטוח", Answer::Yes);
        prompts.expect("הרשומות נמחקו בהצלחה");
        click(list, "cmdDelete");
    });
    showIgnoreAlways(nullptr, services, file);
    runWindow(reviewing([](QWidget& review) {
        EXPECT_EQ(column(review, 5), "502 503");
        press(review, Qt::Key_F2);
        click(review, "cmd_Cancel");
    }));
    EXPECT_THAT(linesOf(file), ElementsAre("05/04|504|e|-5", "15/04|501|b|-2"));
}

TEST_F(ImportWindowsTest, TickBoxesStandInTheMiddleOfTheirCells)
{
    storeSuppliers();
    runWindow(reviewing([](QWidget& review) {
        QTableWidget& grid = table(review);
        grid.setCurrentCell(2, 3);
        settle();
        for (const int column : {0, 1}) {
            const QRect cell = grid.visualItemRect(grid.item(0, column));
            const QImage image = grid.viewport()->grab(cell).toImage();
            // Inside the grid's lines.
            const QColor background = image.pixelColor(2, image.height() / 2);
            int first = image.width();
            int last = -1;
            for (int x = 2; x < image.width() - 2; ++x) {
                if (image.pixelColor(x, image.height() / 2) != background) {
                    first = std::min(first, x);
                    last = x;
                }
            }
            ASSERT_GE(last, first) << column;
            EXPECT_LE(std::abs(first - (image.width() - 1 - last)), 2) << column;
        }
        click(review, "cmd_Cancel");
    }));
}

TEST_F(ImportWindowsTest, AnInvoiceWithoutAReferenceIgnoredAlwaysIsKnownAgainByItsAgorot)
{
    storeSuppliers();
    writeWorkbook({"20/03/2024||c|-12.5", "25/03/2024|503|c|-12.4"});
    importSource(reviewing([](QWidget& review) {
        clickCell(table(review), 0, 1);
        click(review, "cmd_Confirm");
    }));
    EXPECT_THAT(file.rows("SELECT [IN], [OUT] FROM pekova_ResetLine_IgnoreAlways"), ElementsAre("0|12.5"));
    importSource(reviewing([](QWidget& review) {
        EXPECT_EQ(column(review, 4), "12.4");
        click(review, "cmd_Confirm");
    }));
}

TEST_F(ImportWindowsTest, AReviewedAmountOfMoreThanTenWholeDigitsIsToldOfWithItsRow)
{
    definition.cardType = CardType::Suppliers;
    definition.paymentDays = 30;
    storeDefinition(file, definition);
    writeWorkbook({"20/03/2024|500|big|-12345678901", "21/03/2024|501|small|-1234567890"});
    runWindow(reviewing([&](QWidget& review) {
        prompts.expect(" .סכום ההוצאה - נתון לא חוקי \n תאריך: 20/03/2024 פרטים: big");
        prompts.expect("היבוא הושלם בהצלחה");
        click(review, "cmd_Confirm");
    }));
}

TEST_F(ImportWindowsTest, WithoutAReferenceCheckNoRowIsIgnoredAlways)
{
    storeSuppliers();
    definition.indNewOnly = false;
    updateImportDefinition(file, definition);
    // Rows of the same number in another source, and of another definition of this one, are not its own.
    for (const auto& [appTypeNum, fileNum] : {std::pair(1, 1), std::pair(2, 1), std::pair(1, 2)})
        addToIgnoreAlways(file,
                          {.date = QDate(2024, 3, 1), .confirm = "9", .fileNum = fileNum, .appTypeNum = appTypeNum});
    runWindow(reviewing([&](QWidget& review) {
        // A silver square stands where the mark cannot be set.
        const QTableWidgetItem& mark = *table(review).item(0, 1);
        EXPECT_EQ(mark.text(), "■");
        EXPECT_EQ(mark.foreground().color(), QColor(192, 192, 192));
        prompts.expect("אפשרית\n" + QString(10, u' ') + ".'רק במצב 'יבוא אסמכתאות חדשות");
        clickCell(table(review), 0, 1);
        prompts.expect("היבוא הושלם בהצלחה");
        click(review, "cmd_Confirm");
    }));
    EXPECT_THAT(file.rows("SELECT apptypenum, FileNum FROM pekova_ResetLine_IgnoreAlways ORDER BY 1, 2"),
                ElementsAre("1|2", "2|1"));
    EXPECT_THAT(linesOf(file), ElementsAre("05/04|504|e|-5"));
}

TEST_F(ImportWindowsTest, TheIgnoredListSearchesOnFromItsLastRow)
{
    storeDefinition(file, definition);
    for (const char* detail : {"first", "second"})
        addToIgnoreAlways(file,
                          {.date = QDate(2024, 3, 1), .confirm = "9", .detail = detail, .fileNum = 1, .appTypeNum = 1});
    for (int row = 0; row < 60; ++row)
        addToIgnoreAlways(file, {.date = QDate(2024, 3, 2),
                                 .confirm = "1",
                                 .detail = "more",
                                 .in = double(row),
                                 .fileNum = 1,
                                 .appTypeNum = 1});
    expectDialog("frmIgnoreAlways", [&](QWidget& list) {
        // It opens on its last row, and shows its first.
        settle();
        EXPECT_EQ(table(list).verticalScrollBar()->value(), 0);
        EXPECT_EQ(table(list).currentRow(), 61);
        click(list, "cmdClose");
    });
    showIgnoreAlways(nullptr, services, file);
    file.exec("DELETE FROM pekova_ResetLine_IgnoreAlways WHERE Detail = 'more'");
    expectDialog("frmIgnoreAlways", [&](QWidget& list) {
        fill(list, "txt_Find_Value", "first");
        prompts.expect("?לבצע חיפוש מהתחלה", Answer::Yes);
        click(list, "cmd_Find_Next");
        EXPECT_EQ(prompts.lastIcon(), Message::Icon::None);
        QTableWidget& grid = table(list);
        EXPECT_EQ(grid.currentRow(), 0);
        // The found cell shows in its own colour, one for each way, and the next search paints it white again.
        const auto colourAt = [&](int row) { return grid.item(row, 6)->background().color(); };
        EXPECT_EQ(colourAt(0), QColor(93, 188, 210));
        EXPECT_FALSE(grid.selectionModel()->isSelected(grid.currentIndex()));
        fill(list, "txt_Find_Value", "second");
        click(list, "cmd_Find_Next");
        EXPECT_EQ(colourAt(1), QColor(93, 188, 210));
        fill(list, "txt_Find_Value", "first");
        click(list, "cmd_Find_Previous");
        EXPECT_EQ(colourAt(0), QColor(140, 140, 140));
        EXPECT_EQ(grid.item(1, 6)->background().style(), Qt::NoBrush);
        screenshot(list, "import-ignored-found");
        // Declining to search again from the start leaves the row's first cell current; a search back from there
        // begins with that cell.
        fill(list, "txt_Find_Value", "none");
        prompts.expect("?לבצע חיפוש מהתחלה", Answer::No);
        prompts.expect("אין תוצאות חיפוש");
        click(list, "cmd_Find_Next");
        EXPECT_EQ(grid.currentIndex().column(), 0);
        fill(list, "txt_Find_Value", "");
        click(list, "cmd_Find_Previous");
        EXPECT_EQ(grid.item(grid.currentRow(), 0)->background().color(), QColor(140, 140, 140));
        click(list, "cmdClose");
    });
    showIgnoreAlways(nullptr, services, file);
}

TEST_F(ImportWindowsTest, AKeptInvoiceNeedsALaterDate)
{
    storeSuppliers();
    runWindow(reviewing([&](QWidget& review) {
        prompts.expect("נא להזין תאריך החל מ-01/04/2024");
        type(review, "310324\n");
        // The refused date is still being typed, so the import cannot go on without it.
        click(review, "cmd_Confirm");
        press(review, Qt::Key_Escape);
        // Only the button gives up the review.
        press(review, Qt::Key_Escape);
        press(review, Qt::Key_F2);
        clickCell(table(review), 2, 0);
        // The second line stands under the end of the first, in a line of 70.
        prompts.expect("בהתאם\n" + QString(33, u' ') + ".לנוחותך, תאריכים אלה הוארו בצבע כתום");
        click(review, "cmd_Confirm");
        fill(review, "txt_Row_EntireBatch_Date_Update", "200424");
        expectDialog("frmImport_HHH_Update", [](QWidget& options) {
            // The options stand in their frame.
            EXPECT_EQ(child(options, "opt_RowChecked_Specific").parentWidget()->objectName(), "fra_Rows");
            click(options, "opt_RowChecked_None");
            click(options, "cmd_Confirm");
        });
        prompts.expect("סה''כ עדכונים : 2");
        click(review, "cmd_Row_EntireBatch_Date_Update");
        prompts.expect("היבוא הושלם בהצלחה");
        click(review, "cmd_Confirm");
    }));
    EXPECT_THAT(linesOf(file), ElementsAre("05/04|504|e|-5", "20/04|501|b|-2", "20/04|503|d|-4"));
}

TEST_F(ImportWindowsTest, EachCheckAndBatchColoursTheDatesAnew)
{
    storeSuppliers();
    const auto dateColours = [](QWidget& review) {
        QStringList colours;
        for (int row = 0; row < table(review).rowCount(); ++row) {
            const QBrush brush = table(review).item(row, 2)->background();
            colours << (brush.style() == Qt::NoBrush ? u"plain"_s : brush.color().name());
        }
        return colours;
    };
    runWindow(reviewing([&](QWidget& review) {
        press(review, Qt::Key_F2);
        clickCell(table(review), 2, 0);
        EXPECT_THAT(dateColours(review), ElementsAre("#c0ffc0", "plain", "plain"));
        prompts.expect("חלק מהתאריכים מוקדמים");
        click(review, "cmd_Confirm");
        EXPECT_THAT(dateColours(review), ElementsAre("plain", "plain", "#ffc080"));

        fill(review, "txt_Row_EntireBatch_Date_Update", "200424");
        expectDialog("frmImport_HHH_Update", [](QWidget& options) {
            click(options, "opt_RowChecked_Specific");
            click(options, "chkIgnore_Once");
            click(options, "cmd_Confirm");
        });
        prompts.expect("סה''כ עדכונים : 1");
        click(review, "cmd_Row_EntireBatch_Date_Update");
        EXPECT_THAT(dateColours(review), ElementsAre("plain", "#c0ffc0", "plain"));
        EXPECT_EQ(table(review).currentRow(), 2);

        // F1 lists the keys, each to the right of fifty characters, in a plain box.
        prompts.expect("<Enter> לחץ/י (.)\n");
        press(child<QWidget>(review, "txt_Row_EntireBatch_Date_Update"), Qt::Key_F1);
        const QStringList keys = prompts.lastText().split(u'\n');
        ASSERT_EQ(keys.size(), 8);
        EXPECT_EQ(keys[0], u"        לאישור תאריך מקומי שהוזן <Enter> לחץ/י (.)"_s);
        EXPECT_EQ(keys[5].size(), 50);
        EXPECT_EQ(keys[6] + keys[7], "");
        EXPECT_EQ(prompts.lastIcon(), Message::Icon::None);
        click(review, "cmd_Cancel");
    }));
}

TEST_F(ImportWindowsTest, WhileADateIsTypedTheGridAndTheOtherFieldsWait)
{
    storeSuppliers();
    runWindow(reviewing([](QWidget& review) {
        const auto waiting = [&] {
            QStringList names;
            for (const char* name : {"flxgrd_ResetLine", "txt_Row_EntireBatch_Date_Update", "cmd_Confirm", "cmdPrint"})
                if (!child<QWidget>(review, name).isEnabled())
                    names << name;
            return names;
        };
        type(review, "05");
        EXPECT_EQ(textOf(review, "txtCellMasked"), "05/");
        EXPECT_THAT(waiting(), ElementsAre("flxgrd_ResetLine", "cmd_Confirm", "cmdPrint"));
        // A click on the locked grid leaves the date being typed.
        clickCell(table(review), 2, 0);
        screenshot(review, "import-review-typing");
        type(review, "0424\n");
        EXPECT_THAT(waiting(), ElementsAre());
        EXPECT_EQ(cellText(table(review), 0, 2), "05/04/2024");
        EXPECT_TRUE(isTicked(table(review), 2));
        click(review, "cmd_Cancel");
    }));
}

TEST_F(ImportWindowsTest, ASingleUseImportLeavesOrdinaryLines)
{
    definition.indSingleUse = true;
    storeDefinition(file, definition);
    writeWorkbook({"02/04/2024|1|once|10"});
    const auto choice = [](QWidget& window) {
        const auto& cancel = child<QPushButton>(window, "CmdCancelSingleUse");
        return QStringList{textOf(window, "LblCatalogSelected"), cancel.isEnabled() ? "enabled" : "disabled",
                           cancel.font().bold() ? "bold" : "plain"};
    };
    const Script choose = [&](QWidget& window) {
        click(window, "chkSingleUse");
        EXPECT_THAT(choice(window), ElementsAre("בחר כרטסת להפעלה :", "disabled", "plain"));
        clickCell(table(window), 0, 1);
        EXPECT_THAT(choice(window), ElementsAre("נבחרה ליבוא: " + definition.fileName, "enabled", "bold"));
        screenshot(window, "import-run");
    };
    importSource(choose);
    EXPECT_EQ(SourceSettings::load(file, 1).lastImportDate, std::nullopt);

    // Hiding the list keeps its choice, and the run follows the choice.
    importSource([&](QWidget& window) {
        choose(window);
        click(window, "chkSingleUse");
        EXPECT_FALSE(child<QWidget>(window, "fraSingleUse").isVisible());
    });
    EXPECT_THAT(linesOf(file, "confirm = '1' AND coalesce(relate, filenum, apptypenum) IS NULL"),
                ElementsAre("02/04|1|once|10", "02/04|1|once|10"));

    prompts.expect("ביבוא חד פעמי חובה לבחור קובץ לייבוא");
    expectDialog("frmImport_ExcelProcess", [&](QWidget& window) {
        choose(window);
        click(window, "CmdCancelSingleUse");
        EXPECT_THAT(choice(window), ElementsAre("בחר כרטסת להפעלה", "disabled", "plain"));
        click(window, "cmdOk");
        EXPECT_TRUE(window.isVisible());
        click(window, "cmdCancel");
    });
    showImportRun(nullptr, services, file, importSources().front());
    EXPECT_EQ(linesOf(file, "confirm = '1'").size(), 2);
}

TEST_F(ImportWindowsTest, AWorkbookMissingHalfWayStopsTheRunInItsWindowWithTheBarWhereItStood)
{
    storeDefinition(file, definition);
    ImportDefinition missing = definition;
    missing.fileNum = 2;
    missing.fileName = "missing.xls";
    storeDefinition(file, missing);
    writeWorkbook({"02/04/2024|1|kept|10"});
    prompts.expect("קובץ היבוא לא נמצא\n" + shownPath(inHome("missing.xls")) + "\nתהליך היבוא הופסק");
    expectDialog("frmImport_ExcelProcess", [&](QWidget& window) {
        click(window, "cmdOk");
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(textOf(window, "LblStatus"), "מצב היבוא");
        EXPECT_EQ(child<QProgressBar>(window, "prg_Primary").value(), 50);
        EXPECT_TRUE(child<QPushButton>(window, "cmdOk").isEnabled());
        click(window, "cmdCancel");
    });
    showImportRun(nullptr, services, file, importSources().front());
    EXPECT_TRUE(linesOf(file, "relate = -1").empty());
}

TEST_F(ImportWindowsTest, TheConversionBoxChangesOnlyASourceThatHasSettingsOfItsOwn)
{
    const auto tick = [&](int times) {
        expectDialog("frmImport_ExcelProcess", [times](QWidget& window) {
            for (int each = 0; each < times; ++each)
                click(window, "ChkTrovix");
            click(window, "cmdCancel");
        });
        showImportRun(nullptr, services, file, importSources().front());
    };
    tick(2);
    EXPECT_EQ(file.count("HHHDefaults"), 0);

    storeDefinition(file, definition);
    tick(1);
    EXPECT_TRUE(SourceSettings::load(file, 1).indTrovix);
    EXPECT_EQ(SourceSettings::load(file, 1).folder, inHome(""));
}

TEST_F(ImportWindowsTest, TheJobChoiceTicksTheRunListsJobsAndStoresWhatIsTickedAtOnce)
{
    storeDefinition(file, definition);
    std::pair<int, QString> shown;
    const auto choose = [&](std::initializer_list<int> clicked) {
        edit([&](QWidget& editor) {
            expectDialog("frmSelectTrovixFiles", [&](QWidget& jobs) {
                shown = {table(jobs).rowCount(), column(jobs, 1)};
                // The file name's column is as wide as stated, however wide the window.
                EXPECT_EQ(table(jobs).columnWidth(2), 300);
                screenshot(jobs, "import-jobs");
                for (const int row : clicked)
                    clickCell(table(jobs), row, 0);
                click(jobs, "cmdOk");
            });
            click(editor, "uctlSelectTrovixFiles");
            EXPECT_EQ(editor.findChild<QLineEdit*>("txtTrovixRunList")->text(),
                      SourceSettings::load(file, 1).trovixRunList);
        });
        return SourceSettings::load(file, 1).trovixRunList;
    };

    // Without jobs the box says where it looked, plainly, and the grid keeps one empty row, whose tick names no job.
    setTrovixRunList(file, 1, "3");
    prompts.expect(":לא נמצאו שמות קבצים בקובץ התצורה ב\n" + shownPath(settings.pathOf(JobFile::fileName)));
    EXPECT_EQ(choose({0}), "");
    EXPECT_EQ(shown, std::pair(1, QString()));
    EXPECT_EQ(prompts.lastTitle(), "שגיאה");
    EXPECT_EQ(prompts.lastIcon(), Message::Icon::None);

    JobFile(settings.pathOf(JobFile::fileName)).save({.jobs = {{.id = 3}, {.id = 5}, {.id = 7}}, .lastJobNumber = 7});
    // Numbers are compared as they stand: " 7" is no job, and neither is one that the settings lack.
    setTrovixRunList(file, 1, "3, 7,12");
    EXPECT_EQ(choose({1}), "3,5");
    EXPECT_EQ(shown, std::pair(3, u"3 5 7"_s));
    EXPECT_EQ(choose({0, 2}), "5,7");
}

TEST_F(ImportWindowsTest, TheDaysOfPaymentBoundTheReviewWhichWithoutThemTakesEveryEarlierRow)
{
    definition.cardType = CardType::Suppliers;
    for (const auto& [days, reviewed] : {std::pair<std::optional<int>, size_t>{30, 3}, {0, 1}, {std::nullopt, 4}}) {
        std::vector<StagedLines> staged{{.definition = definition}};
        staged.front().definition.paymentDays = days;
        for (const char* date : {"28/02/2024", "10/03/2024", "20/03/2024", "31/03/2024", "05/04/2024"})
            staged.front().lines.emplace_back().date = day(date);
        EXPECT_EQ(collectRowsForReview(staged, day("31/03/2024")).size(), reviewed) << days.value_or(-1);
    }
}

TEST_F(ImportWindowsTest, DeletingADefinitionRemovesOrConvertsItsLines)
{
    const qint64 budget = addImportBudget(file, "30/04/2024", 1000);
    definition.indTzefi = definition.expense.groupsByDate = true;
    definition.expense.tzefiKind = "-2";
    writeWorkbook({"02/04/2024|1|a|-100", "02/04/2024|2|b|-50"});
    for (const bool deletes : {true, false}) {
        storeDefinition(file, definition);
        importSource();
        importSource();
        EXPECT_EQ(file.field<double>(budget, "out"), 850);
        edit([&](QWidget& editor) {
            clickCell(table(editor), 0, 2);
            prompts.expect("הגדרות הכרטסת תימחקנה", deletes ? Answer::Yes : Answer::No);
            if (!deletes)
                prompts.expect("תהפוכנה לרשומות רגילות", Answer::Yes);
            prompts.expect("! הנתונים");
            click(editor, "CmdDeleteCatalog");
        });
        EXPECT_EQ(file.field<double>(budget, "out"), deletes ? 1000 : 850);
        EXPECT_EQ(file.count("HHHFiles") + file.count("pekova_summary_details"), 0);
    }
    EXPECT_THAT(linesOf(file, "filenum = 1 AND NOT relate"), ElementsAre("02/04|1|a|-100", "02/04|2|b|-50"));
}

TEST_F(ImportWindowsTest, DeletingANewDefinitionAsksAsForASavedOne)
{
    storeDefinition(file, definition);
    edit([&](QWidget& editor) {
        click(editor, "CmdNewCatalog");
        settle();
        prompts.expect("הגדרות הכרטסת תימחקנה", Answer::No);
        prompts.expect(";רשומות אלו תהפוכנה", Answer::No);
        prompts.expect(".מחיקה בוטלה");
        click(editor, "CmdDeleteCatalog");
        EXPECT_EQ(textOf(editor, "CmdNewCatalog"), "בטל כרטסת חדשה");
        prompts.expect("הגדרות הכרטסת תימחקנה", Answer::Yes);
        prompts.expect("! הנתונים נמחקו");
        click(editor, "CmdDeleteCatalog");
        EXPECT_EQ(textOf(editor, "CmdNewCatalog"), "כרטסת חדשה");
    });
    EXPECT_EQ(file.count("HHHFiles"), 1);
}

TEST_F(ImportWindowsTest, CopiesTakeNumbersThatNoLineEverHad)
{
    TestLedger other("other.qdlx");
    // Numbers that are not above 0 are left to the column's default.
    definition.otherColumns = {{"RepID", 0}, {"Num1", 3}};
    for (definition.fileNum = 1; definition.fileNum <= 3; ++definition.fileNum) {
        definition.beginFromRow = definition.fileNum;
        storeDefinition(other, definition);
    }
    // Texts come as the other file stores them, longer than this program's own fields would take them.
    other.exec(u"UPDATE HHHFiles SET FldAccount = 'F123', Text1 = ?"_s, QString(60, u'x'));
    setImportFolder(file, 1, inHome(""));
    file.add({.date = "01/01/2020", .amount = 1, .more = {{"apptypenum", 1}, {"filenum", 7}}, .table = "pekovaH"});
    edit([&](QWidget& editor) {
        copyFrom(editor, other, {0, 2});
        clickCell(table(editor), 1, 2);
        click(editor, "CmdCopyCatalog");
        prompts.expect("למחוק את הרשומות הרלבנטיות", Answer::Yes);
        prompts.expect("הנתונים נמחקו");
        clickCell(table(editor), 0, 1);
    });
    EXPECT_THAT(
        file.rows("SELECT FileNum, FileDesc, BeginFromRow, FldIn, bUsed, IndSingleUse, coalesce(RepID, 'none'), Num1, "
                  "FldAccount, length(Text1) FROM HHHFiles ORDER BY 1"),
        ElementsAre("8|bank|1|F4|0|1|none|3|F123|60", "9|bank|3|F4|1|0|none|3|F123|60",
                    "10|bank(10)|3|F4|1|0|none|3|F12|50"));
}

TEST_F(ImportWindowsTest, OkWithoutACopyChoosesTheShownDefinitionAgain)
{
    TestLedger other("other.qdlx");
    storeDefinition(other, definition);
    storeDefinition(file, definition);
    setImportFolder(file, 1, inHome(""));
    edit([&](QWidget& editor) {
        clickCell(table(editor), 0, 2);
        settle();
        fill(editor, "TxtFileDesc", "changed");
        prompts.expect(" ? האם לשמור שינויים", Answer::No);
        copyFrom(editor, other, {});
        EXPECT_EQ(textOf(editor, "TxtFileDesc"), "bank");
        EXPECT_EQ(table(editor).rowCount(), 1);
    });
}

TEST_F(ImportWindowsTest, CopiesShowTheListsFirstDefinitionWhenNoneWasShown)
{
    TestLedger other("other.qdlx");
    definition.fileDesc = "theirs";
    storeDefinition(other, definition);
    definition.fileDesc = "ours";
    storeDefinition(file, definition);
    edit([&](QWidget& editor) {
        copyFrom(editor, other, {0});
        settle();
        EXPECT_EQ(textOf(editor, "TxtFileDesc"), "ours");
        // The shown definition is chosen again after a copy, which asks about its changes.
        fill(editor, "TxtFileDesc", "mine");
        prompts.expect(" ? האם לשמור שינויים", Answer::No);
        copyFrom(editor, other, {0});
        settle();
        EXPECT_EQ(textOf(editor, "TxtFileDesc"), "ours");
    });
    EXPECT_THAT(file.rows("SELECT FileNum, FileDesc FROM HHHFiles ORDER BY 1"),
                ElementsAre("1|ours", "2|theirs", "3|theirs"));
}

TEST_F(ImportWindowsTest, ADuplicateMarksTheSuppliersKindButACopyFromAnotherFileDoesNot)
{
    definition.cardType = CardType::Suppliers;
    TestLedger other("other.qdlx");
    storeDefinition(other, definition);
    storeDefinition(file, definition);
    file.exec("UPDATE category SET isOpenInvoice = 0");
    const auto marks = [&] { return file.rows("SELECT isOpenInvoice FROM category WHERE id = '-2'"); };
    edit([&](QWidget& editor) {
        copyFrom(editor, other, {0});
        settle();
        EXPECT_THAT(marks(), ElementsAre("0"));
        click(editor, "CmdCopyCatalog");
    });
    EXPECT_THAT(marks(), ElementsAre("1"));
    EXPECT_EQ(file.count("HHHFiles"), 3);
}

TEST_F(ImportWindowsTest, TheMappingKeepsAColumnBesideAFixedTextAndTakesAnyFirstRowAboveNought)
{
    writeWorkbook({"01/04/2024|1|a|-1", "02/04/2024|2|b|5"});
    definition.constConfirm = "abc";
    expectDialog("frmImport_ExcelMapping", [&](QWidget& mapping) {
        EXPECT_EQ(textOf(mapping, "CmbConfirm"), "2");
        EXPECT_FALSE(child(mapping, "CmbConfirm").isEnabled());
        // A right click leaves the current cell where it was.
        auto& grid = child<QTableView>(mapping, "MSHFlexGrid1");
        clickAt(*grid.viewport(), grid.visualRect(grid.model()->index(1, 2)).center(), Qt::RightButton);
        EXPECT_EQ(grid.currentIndex(), grid.model()->index(0, 0));
        fill(mapping, "TxtBeginFromRow", "0.4");
        click(mapping, "CmdSave");
    });
    ASSERT_TRUE(mapImportColumns(nullptr, services, inHome("bank.xls"), definition));
    EXPECT_EQ(definition.fldConfirm.number, 2);
    EXPECT_EQ(definition.beginFromRow, 0);
}

TEST_F(ImportWindowsTest, ABanksLayoutNeedsItsBalanceColumn)
{
    writeWorkbook({"02/04/2024|1|a|-100|900"});
    definition.fileName = inHome("bank.xls");
    saveMappingDefinition(file, definition);
    expectDialog("frmBankCordinationFromFile", [&](QWidget& mapping) {
        prompts.expect("יש לבחור טור יתרה");
        click(mapping, "CmdSave");
        chooseItem(mapping, "CmbAccount", "5");
        click(mapping, "ChkisDescending");
        click(mapping, "CmdSave");
    });
    ASSERT_TRUE(mapBankColumns(nullptr, services, file));
    EXPECT_THAT(file.rows("SELECT FldDate, FldAccount, isDescending FROM MappingFiles"), ElementsAre("F1|F5|1"));
}

TEST_F(ImportWindowsTest, AnotherWorkbookForABanksLayoutStartsAgainFromTheStoredLayout)
{
    writeWorkbook({"02/04/2024|1|a|-100|900"});
    writeWorkbook({"02/04/2024|1|a|-100|900|x|y|z|w|v"}, "wider.xls");
    definition.fileName = inHome("bank.xls");
    definition.fldAccount = {5};
    saveMappingDefinition(file, definition);
    expectDialog("frmBankCordinationFromFile", [&](QWidget& mapping) {
        chooseItem(mapping, "CmbAccount", "3");
        click(mapping, "ChkisDescending");
        fill(mapping, "TxtBeginFromRow", "2");
        expectFileChoice(inHome("wider.xls"));
        click(mapping, "CmdFileBrowse");
        EXPECT_EQ(child<QComboBox>(mapping, "CmbAccount").currentText(), "5");
        EXPECT_EQ(child<QComboBox>(mapping, "CmbAccount").count(), 11);
        EXPECT_FALSE(child<QCheckBox>(mapping, "ChkisDescending").isChecked());
        EXPECT_EQ(textOf(mapping, "TxtBeginFromRow"), "1");
        click(mapping, "CmdSave");
    });
    ASSERT_TRUE(mapBankColumns(nullptr, services, file));
    EXPECT_THAT(file.rows("SELECT FileName, FldAccount, coalesce(isDescending, 0), BeginFromRow FROM MappingFiles"),
                ElementsAre(inHome("wider.xls") + "|F5|0|1"));
}

TEST_F(ImportWindowsTest, OneAmountColumnInABanksWorkbookAsksWhereItsNegativeValuesGoAndMovesNoBox)
{
    writeWorkbook({"02/04/2024|1|a|-100|900"});
    definition.fileName = inHome("bank.xls");
    definition.expense.column = {2};
    definition.fldAccount = {5};
    const auto boxes = [](const QWidget& mapping) {
        std::map<QString, QPoint> places;
        for (const QWidget* box : mapping.findChildren<QWidget*>()) {
            if (box->isVisible() && (qobject_cast<const QComboBox*>(box) || qobject_cast<const QCheckBox*>(box)))
                places[box->objectName()] = box->mapTo(&mapping, QPoint());
        }
        return places;
    };
    // The list's choice, where the expense column is the income's, and what is stored for negative values.
    for (const auto& [choice, stored] : {std::pair{"", 0}, {"הוצאה", 1}, {"הכנסה", 2}}) {
        saveMappingDefinition(file, definition);
        expectDialog("frmBankCordinationFromFile", [&](QWidget& mapping) {
            const auto before = boxes(mapping);
            EXPECT_TRUE(before.contains("ChkInvertOut"));
            EXPECT_FALSE(before.contains("cmbNegativeVal"));
            if (*choice) {
                screenshot(mapping, "bank-mapping-two-columns");
                chooseItem(mapping, "CmbOut", "4");
                chooseItem(mapping, "cmbNegativeVal", choice);
                screenshot(mapping, "bank-mapping-one-column");
                const auto after = boxes(mapping);
                EXPECT_TRUE(after.contains("cmbNegativeVal"));
                EXPECT_FALSE(after.contains("ChkInvertIn") || after.contains("ChkInvertOut"));
                for (const auto& [name, place] : after) {
                    if (before.contains(name)) {
                        EXPECT_EQ(place, before.at(name)) << name.toStdString();
                    }
                }
            }
            click(mapping, "CmdSave");
        });
        ASSERT_TRUE(mapBankColumns(nullptr, services, file));
        EXPECT_EQ(file.value<int>("SELECT coalesce(NegativeValField, 0) FROM MappingFiles"), stored) << choice;
    }
}

} // namespace
} // namespace pekova::test
