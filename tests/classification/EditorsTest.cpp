#include "ListsTest.h"

#include "classification/DefaultLists.h"
#include "classification/ui/Editors.h"
#include "core/Template.h"
#include "support/PdfText.h"
#include "support/Windows.h"

#include <QColorDialog>
#include <QFile>
#include <QHeaderView>
#include <QTableView>

namespace pekova::test {
namespace {

class EditorsTest : public ListsTest {
protected:
    using Script = std::function<void(QWidget& editor, QTableView& grid)>;

    static void expectEditor(const QString& name, const Script& script)
    {
        expectDialog(name, [script](QWidget& editor) { script(editor, child<QTableView>(editor, "fg")); });
    }
    void inKinds(const Script& script)
    {
        expectEditor("frmEditKinds", script);
        editKinds(nullptr, context);
    }
    void inTypes(const Script& script)
    {
        expectEditor("frmEditTypes", script);
        editTypes(nullptr, context);
    }
    void inRules(const Script& script, const std::optional<AutoPairRule>& newRule = {})
    {
        expectEditor("frmEditAutoPair", script);
        editAutoPairs(nullptr, context, newRule);
    }
    void refused(QWidget& editor, const QString& button, const QString& message)
    {
        prompts.expect(message);
        click(editor, button);
        EXPECT_TRUE(editor.isVisible());
    }
    void confirm(QWidget& editor, Answer updateDefault)
    {
        prompts.expect("האם לעדכן בברירת מחדל", updateDefault);
        click(editor, "cmdOk");
    }
    void importFrom(QWidget& editor, const QString& button, const QString& path, const QString& message = {})
    {
        expectFileChoice(path);
        prompts.expect("האם אתה בטוח שברצונך לייבא", Answer::Yes);
        if (!message.isEmpty())
            prompts.expect(message);
        click(editor, button);
    }
    QString templateRows(const QString& sql)
    {
        return rowsOf(DataFile(templatePath(clock.today()), DataFile::Access::ReadOnly), sql).join(' ');
    }

    int refreshes = 0;
    EditorContext context{file, services, [this] { ++refreshes; }};
};

TEST_F(EditorsTest, TheListsKeepTheirLaidOutWidthsWideningOnlyForATitle)
{
    inKinds([&](QWidget& editor, QTableView& grid) {
        editor.resize(1400, 600);
        QHeaderView& titles = *grid.horizontalHeader();
        for (int column = 0; column < 12; ++column) {
            const int laidOut = std::array{31, 180, 36, 31, 96, 0}[size_t(column % 6)];
            const int needed = laidOut ? std::max(laidOut, titles.sectionSizeHint(column)) : 0;
            EXPECT_EQ(grid.columnWidth(column), needed) << column;
        }
        static_cast<QDialog&>(editor).reject();
    });
    inTypes([&](QWidget& editor, QTableView& grid) {
        QHeaderView& titles = *grid.horizontalHeader();
        for (int column = 0; column < 8; ++column) {
            const int laidOut = std::array{70, 180, 36, 31}[size_t(column % 4)];
            EXPECT_EQ(grid.columnWidth(column), std::max(laidOut, titles.sectionSizeHint(column))) << column;
        }
        static_cast<QDialog&>(editor).reject();
    });
}

TEST_F(EditorsTest, APairOfKindsIsAddedNamedColouredAndMarked)
{
    inKinds([&](QWidget& editor, QTableView& grid) {
        prompts.expect("זהו סיווג מיוחד");
        doubleClickCell(grid, 0, 1);
        click(editor, "cmdAdd");
        type(editor, " \n");
        expectDialog("dlgColour", [](QWidget& dialog) {
            static_cast<QColorDialog&>(dialog).setCurrentColor(QColor(1, 2, 200));
            static_cast<QDialog&>(dialog).accept();
        });
        press(editor, Qt::Key_F12);
        type(editor, "\n\n \t ");
        doubleClickCell(grid, 9, 7);
        type(editor, "שכירות ג'" + QString(60, 'x') + "\t");
        doubleClickCell(grid, 9, 7);
        type(editor, "טעות");
        press(editor, Qt::Key_Escape);
        screenshot(editor, "kinds-editor");
        click(editor, "chkSyncedWithDefault");
        confirm(editor, Answer::No);
    });

    EXPECT_EQ(rows("SELECT category, foreColor, backColor, isOpenInvoice, isForecast FROM category WHERE id = '+9'"),
              "(לא בשימוש)|13107713|-1|1|1");
    EXPECT_EQ(rows("SELECT category FROM category WHERE id = '-9'"), "שכירות ג`" + QString(41, 'x'));
    EXPECT_EQ(templateRows("SELECT count(*) FROM category"), "18");
    EXPECT_TRUE(isSyncedWithDefault(file));
    EXPECT_EQ(refreshes, 1);
}

TEST_F(EditorsTest, EachRowIsShownInTheColourOfItsSideAndANewOneWithItsNameOnWhite)
{
    const auto background = [](const QTableView& grid, int row, int column) {
        return grid.model()->index(row, column).data(Qt::BackgroundRole).value<QColor>();
    };
    file.exec("UPDATE category SET backColor = 255 WHERE id = '+1'");
    inKinds([&](QWidget& editor, QTableView& grid) {
        EXPECT_EQ(background(grid, 0, 0), QColor(208, 255, 208));
        EXPECT_EQ(background(grid, 0, 6), QColor(255, 206, 206));
        // A name previews only the colour that was chosen for it.
        expectDialog("dlgColour", [](QWidget& dialog) {
            static_cast<QColorDialog&>(dialog).setCurrentColor(QColor(0, 0, 200));
            static_cast<QDialog&>(dialog).accept();
        });
        doubleClickCell(grid, 1, 2);
        EXPECT_EQ(grid.model()->index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 200));
        EXPECT_EQ(background(grid, 1, 1), QColor(208, 255, 208));
        click(editor, "cmdCancel");
    });
    inTypes([&](QWidget& editor, QTableView& grid) {
        for (const auto& [row, column, colour] : std::vector<std::tuple<int, int, QColor>>{
                 {0, 0, {160, 255, 160}}, {1, 0, {208, 255, 208}}, {0, 4, {255, 161, 161}}, {1, 4, {255, 206, 206}}})
            EXPECT_EQ(background(grid, row, column), colour) << row << "," << column;
        clickCell(grid, 1, 4);
        click(editor, "cmdAddType");
        type(editor, "חדש\n");
        EXPECT_EQ(cellText(grid, 2, 4), "100002");
        EXPECT_EQ(background(grid, 2, 5), QColor(Qt::white));
        EXPECT_EQ(background(grid, 2, 4), QColor(255, 206, 206));
        click(editor, "cmdCancel");
    });
}

TEST_F(EditorsTest, OnlyTheLastUnusedPairGoesAndItsRulesOnlyWithOk)
{
    for (const char* id : {"+9", "-9", "+10", "-10"})
        file.addKind(id, "נוסף");
    file.add({.date = "01/02/2026", .amount = -5, .kind = "-9"});
    addRule(file, "עשר", "-10", "");
    const auto deleteLast = [&](QWidget& editor, QTableView& grid) {
        clickCell(grid, 8, 0);
        refused(editor, "cmdDel", "לא ניתן למחוק סיווגי ברירת מחדל");
        clickCell(grid, 9, 0);
        refused(editor, "cmdDel", "לא ניתן למחוק סיווג מאמצע טבלה");
        clickCell(grid, 10, 0);
        click(editor, "cmdDel");
        refused(editor, "cmdDel", "לא ניתן למחוק סיווג הנמצא בשימוש בקובץ הפקובה");
    };

    inKinds([&](QWidget& editor, QTableView& grid) {
        deleteLast(editor, grid);
        press(editor, Qt::Key_Escape);
    });
    EXPECT_EQ(file.count("category"), 22);
    EXPECT_EQ(rules(), "עשר|0|-10|");

    inKinds([&](QWidget& editor, QTableView& grid) {
        deleteLast(editor, grid);
        confirm(editor, Answer::No);
    });
    EXPECT_EQ(file.count("category"), 20);
    EXPECT_EQ(rules(), "");
}

TEST_F(EditorsTest, TypesAreNumberedInTheirCategoryPrintedAndMadeTheDefault)
{
    file.exec("UPDATE types SET backColor = 255 WHERE TypeNum IN (101001, 101002)");
    std::vector<PdfPage> pages;
    inTypes([&](QWidget& editor, QTableView& grid) {
        // A category keeps no colours, so none is offered for it.
        clickCell(grid, 0, 2);
        press(editor, Qt::Key_F12);
        clickCell(grid, 3, 7);
        press(editor, Qt::Key_Delete);
        click(editor, "cmdAddType");
        type(editor, "חניה\n");
        EXPECT_EQ(cellText(grid, 5, 4) + cellText(grid, 6, 5) + cellText(grid, 1, 0), "101003משרד500001");
        click(editor, "cmdAddCategory");
        type(editor, "בית\n");
        screenshot(editor, "types-editor");
        expectPrint(pages, "types-print");
        click(editor, "cmdPrint");
        confirm(editor, Answer::Yes);
    });

    const QString added = "SELECT TypeNum, TypeName, backColor FROM types WHERE CategoryNum = 101000 UNION ALL "
                          "SELECT CategoryNum, CategoryName, InOut FROM typesCategories WHERE CategoryNum = 103000";
    EXPECT_EQ(rows(added), "101001|דלק|-1 101002|ביטוח|255 101003|חניה|-1 103000|בית|2");
    EXPECT_EQ(templateRows(added), rows(added));
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_TRUE(pages[0].text.contains("רשימת סוגים") && pages[0].text.contains("101003"));
}

TEST_F(EditorsTest, AFailedSaveChangesNothingAndKeepsTheEdits)
{
    file.exec("CREATE TRIGGER broken BEFORE INSERT ON types WHEN new.TypeNum = 102001 "
              "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END");
    inTypes([&](QWidget& editor, QTableView& grid) {
        doubleClickCell(grid, 3, 5);
        type(editor, "סולר");
        refused(editor, "cmdOk", "");
        EXPECT_EQ(cellText(grid, 3, 5), "סולר");
        click(editor, "cmdCancel");
    });
    EXPECT_EQ(rows("SELECT TypeName FROM types WHERE TypeNum BETWEEN 101000 AND 103000"), "דלק ביטוח דואר");
    EXPECT_EQ(refreshes, 0);
}

TEST_F(EditorsTest, ARestoreOrAnImportReopensTheEditorWhoseEditsAreThenKeptAndABadFileChangesNothing)
{
    TestLedger other("other.qdlx");
    other.addKind("+1", "מיובא");
    TestLedger bare("bare.qdlx");
    bare.exec("DELETE FROM types");
    addRule(file, "פז", "-3", "");
    QSize opened;
    // Each closes the editor, whatever came of it, and a fresh one opens at its first size, on its first cell.
    const auto expectFresh = [&](const Script& script) {
        expectEditor("frmEditKinds", [&, script](QWidget& editor, QTableView& grid) {
            EXPECT_EQ(editor.size(), opened);
            EXPECT_EQ(grid.currentIndex(), grid.model()->index(0, 0));
            script(editor, grid);
        });
    };

    inKinds([&](QWidget& editor, QTableView& grid) {
        opened = editor.size();
        editor.resize(opened - QSize(100, 100));
        clickCell(grid, 3, 1);
        prompts.expect("האם אתה בטוח שברצונך לשחזר", Answer::Yes);
        click(editor, "cmdRestoreDefault");
        EXPECT_FALSE(editor.isVisible());
        expectFresh([&](QWidget& editor, QTableView&) {
            EXPECT_EQ(refreshes, 1);
            importFrom(editor, "cmdImportKindsFromFile", bare.path(), "לא נמצאו סיווגים");
            expectFresh([&](QWidget& editor, QTableView&) {
                EXPECT_EQ(file.count("autoPair"), 1);
                EXPECT_EQ(refreshes, 1);
                importFrom(editor, "cmdImportKindsFromFile", other.path());
                expectFresh([&](QWidget& editor, QTableView& grid) {
                    EXPECT_EQ(cellText(grid, 1, 1), "מיובא");
                    EXPECT_TRUE(haveSameLists(file, other));
                    EXPECT_EQ(refreshes, 2);
                    doubleClickCell(grid, 2, 1);
                    type(editor, "שלי\n");
                    confirm(editor, Answer::No);
                });
            });
        });
    });
    EXPECT_EQ(rows("SELECT category FROM category WHERE id IN ('+1', '+2')"), "מיובא שלי");
    EXPECT_EQ(rules(), "");
}

TEST_F(EditorsTest, ANewRuleClassifiesTheLinesOfItsTextAndSide)
{
    file.add("01/02/2026", -10, "פז");
    file.add("01/02/2026", -10, "פז חיפה");
    file.add("01/02/2026", 10, "פז");
    file.add({.date = "01/02/2020", .amount = -10, .detail = "פז", .table = "pekovaH"});
    const auto expectKind = [](int column) {
        expectDialog("frmSelectKind",
                     [=](QWidget& picker) { clickCell(child<QTableView>(picker, "fgKind"), 3, column); });
    };

    inRules([&](QWidget& editor, QTableView& grid) {
        refused(editor, "cmdDel", "row to delete");
        EXPECT_EQ(std::pair(prompts.lastTitle(), prompts.lastIcon()), std::pair(u" "_s, Message::Icon::Warning));
        press(editor, Qt::Key_Insert);
        type(editor, "פז");
        // In the text box Shift+Tab goes on, as Tab and Enter do.
        press(editor, Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(grid.currentIndex().column(), 1);
        // Enter walks the cells that show, from the expense mark straight to the kind, and Shift+Tab back.
        press(editor, Qt::Key_Return);
        press(editor, Qt::Key_Return);
        EXPECT_EQ(grid.currentIndex().column(), 3);
        EXPECT_GT(grid.columnWidth(3), 0);
        press(editor, Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(grid.currentIndex().column(), 2);
        clickCell(grid, 0, 2);
        refused(editor, "cmdOk", "יש למלא את כל פרטי השיוך האוטומטי");
        expectKind(0);
        prompts.expect("אין אפשרות לבחור סיווג הכנסה");
        doubleClickCell(grid, 0, 3);
        expectKind(1);
        doubleClickCell(grid, 0, 3);
        expectDialog("frmSelectType", [](QWidget& picker) { type(picker, "דל\n"); });
        clickCell(grid, 0, 4);
        click(editor, "cbAutoPair");
        click(editor, "obDetails");
        screenshot(editor, "rules-editor");
        click(editor, "cmdOk");
    });

    EXPECT_EQ(rules(), "פז|0|-3|101001");
    EXPECT_EQ(classified(), "-3|101001 -0|100001 +0|500001");
    EXPECT_EQ(classified("pekovaH"), "-3|101001");
    EXPECT_EQ(refreshes, 1);
}

TEST_F(EditorsTest, ARuleFromALineMayNotRepeatAnotherNorCrossSides)
{
    addRule(file, "פז", "+3", "101001");
    EXPECT_FALSE(AutoPairing::load(file).ruleFor("פרטים", "פז", Side::Expense));
    setFileDefault(file, "AutoPairMethod", "_comments");

    inRules(
        [&](QWidget& editor, QTableView& grid) {
            prompts.expect("שיוך אוטומטי זה קיים כבר במערכת");
            clickCell(grid, 1, 4);
            EXPECT_EQ(cellText(grid, 1, 0), "");
            press(editor, Qt::Key_Delete);
            refused(editor, "cmdOk", "אינו יכול להיות משוייך לסיווג חיובי");
            click(editor, "cmdOk");
        },
        AutoPairing::load(file).ruleFor("פרטים", "פז", Side::Expense));

    EXPECT_EQ(rules(), "פז|0||101001");
    EXPECT_EQ(rows("SELECT AutoPairMethod FROM defaults"), "_comments");
}

TEST_F(EditorsTest, AKindReadFromTheFileIsShownCloseToItsNameAndOneChosenHereWithABlank)
{
    // The rules are listed by their texts, whatever order they were stored in.
    addRule(file, "רחוק", "-40", "");
    addRule(file, "פז", "-3", "");
    addRule(file, "דואר", "-2", "");
    const QString two = Classification::load(file).kindName({Side::Expense, 2});

    inRules([&](QWidget& editor, QTableView& grid) {
        EXPECT_EQ(cellText(grid, 0, 3), "2-" + two);
        EXPECT_EQ(cellText(grid, 2, 3), "40-[not found]");
        expectDialog("frmSelectKind", [](QWidget& picker) { clickCell(child<QTableView>(picker, "fgKind"), 2, 1); });
        doubleClickCell(grid, 1, 3);
        EXPECT_EQ(cellText(grid, 1, 3), "2- " + two);
        EXPECT_EQ(cellText(grid, 0, 3), "2-" + two);
        click(editor, "cmdCancel");
    });
}

TEST_F(EditorsTest, RulesAreImportedOnlyFromAFileWithTheSameLists)
{
    const QString twinPath = file.path() + ".twin.qdlx";
    ASSERT_TRUE(QFile::copy(file.path(), twinPath));
    DataFile twin(twinPath, DataFile::Access::ReadWrite);
    saveAutoPairRules(twin, {{"דואר", Side::Expense, {{}, 102001}}});
    addRule(file, "פז", "-3", "");

    inRules([&](QWidget& editor, QTableView& grid) {
        const QString button = "cmdImportAutoPairFromFile";
        importFrom(editor, button, file.path());
        twin.exec("UPDATE category SET foreColor = 5 WHERE id = '+2'");
        importFrom(editor, button, twinPath, "שונים מאלה הקיימים בקובץ הנוכחי");
        EXPECT_EQ(rules(), "פז|0|-3|");
        twin.exec("UPDATE category SET foreColor = -1");
        // Names are compared as every text of a file is, without regard to case.
        file.exec("UPDATE category SET category = 'Bank' WHERE id = '+2'");
        twin.exec("UPDATE category SET category = 'BANK' WHERE id = '+2'");
        importFrom(editor, button, twinPath);
        EXPECT_EQ(cellText(grid, 0, 4), "דואר");
        twin.exec("DROP TABLE autoPair");
        importFrom(editor, button, twinPath, "שלא קיימת בו טבלת שיוכים");
        click(editor, "cmdCancel");
    });
    EXPECT_EQ(rules(), "דואר|0||102001");
}

} // namespace
} // namespace pekova::test
