#include "ListsTest.h"

#include "classification/DefaultLists.h"
#include "classification/ui/ClassificationWindows.h"
#include "core/Template.h"
#include "support/Windows.h"

#include <QComboBox>
#include <QScrollBar>
#include <QTableView>

namespace pekova::test {
namespace {

class MappingTest : public ListsTest {
protected:
    MappingTest()
    {
        file.addKind("+9", "שכר דירה");
        file.addKind("-9", "שכירות");
    }

    void expectKindMapping()
    {
        expectDialog("frmDifferentKinds", [this](QWidget& dialog) {
            auto& grid = child<QTableView>(dialog, "MSHFlexGrid");
            EXPECT_EQ(cellText(grid, 0, 0) + '|' + cellText(grid, 0, 1), "9-, שכירות|");
            click(dialog, "CmdSave");
            chooseKind(grid, "-2, שיקים לפירעון");
            screenshot(dialog, "kind-mapping");
            click(dialog, "CmdSave");
        });
        prompts.expect("יש לסיים להתאים את הסיווגים");
        prompts.expect("ההתאמות ישמרו בסוף התהליך");
    }

    static void chooseKind(QTableView& grid, const QString& kind)
    {
        clickCell(grid, 0, 1);
        EXPECT_EQ(child<QComboBox>(*grid.window(), "cmbKind").count(), 9);
        chooseItem(*grid.window(), "cmbKind", kind);
        EXPECT_EQ(cellText(grid, 0, 1), kind);
    }

    void expectSyncChoice(const QString& option)
    {
        expectDialog("frmSyncDifferences", [option](QWidget& dialog) {
            screenshot(dialog, "sync-differences");
            click(dialog, option);
            click(dialog, "cmdOK");
        });
    }

    ClassificationWindows windows{nullptr, prompts};
    DataFile defaults{templatePath(clock.today()), DataFile::Access::ReadWrite};
};

TEST_F(MappingTest, CopiedLinesAreMatchedByNameAndByTheChosenItemAmongEqualNames)
{
    TestLedger target("target.qdlx");
    keepUndefinedTypesOnly(target);
    target.addCategory(102000, "רכב");
    target.addType(102005, "דלק");
    target.addType(102006, "(לא בשימוש)");
    target.addType(102007, "(לא בשימוש)");
    const UsedClassification used{{{Side::Expense, 9}, {Side::Income, 1}}, {100001, 101001, 102001}};

    expectKindMapping();
    expectDialog("frmDifferentTypesCategories", [](QWidget& dialog) {
        auto& grid = child<QTableView>(dialog, "MSHFlexGrid");
        ASSERT_EQ(grid.model()->rowCount(), 2);
        EXPECT_EQ(cellText(grid, 0, 4) + ' ' + cellText(grid, 0, 6), "102000 102005");
        screenshot(dialog, "type-mapping");
        const auto open = [&](int column) -> QComboBox* {
            clickCell(grid, 1, column);
            auto& box = child<QComboBox>(dialog, column == 5 ? "cmbCategory" : "cmbType");
            if (!box.isVisible())
                return nullptr;
            EXPECT_TRUE(box.view()->isVisible());
            box.hidePopup();
            return &box;
        };
        const auto choose = [&](int column, int item) {
            QComboBox* box = open(column);
            ASSERT_TRUE(box);
            // By its place: names may repeat.
            box->showPopup();
            box->view()->setCurrentIndex(box->model()->index(item, 0));
            press(*box->view(), Qt::Key_Return);
            EXPECT_FALSE(box->isVisible());
        };
        // The type waits for its category.
        EXPECT_EQ(open(7), nullptr);
        EXPECT_EQ(open(5)->count(), 2);
        choose(5, 0);
        choose(7, 0);
        EXPECT_NE(cellText(grid, 1, 6), "");
        choose(5, 1);
        EXPECT_EQ(cellText(grid, 1, 6) + cellText(grid, 1, 7), "");
        // A list that loses the focus goes, its text with it, and the cell keeps what it had.
        const QString category = cellText(grid, 1, 5);
        QComboBox* categories = open(5);
        categories->setEditText("שונה");
        child(dialog, "cmdCancel").setFocus();
        settle();
        EXPECT_FALSE(categories->isVisible());
        EXPECT_EQ(categories->currentText(), "");
        EXPECT_EQ(cellText(grid, 1, 5), category);
        choose(7, 2);
        click(dialog, "CmdSave");
    });
    const auto mapping = askMapping(MappingMode::MoveOrCopy, used, Classification::load(file),
                                    Classification::load(target), windows, prompts);

    ASSERT_TRUE(mapping);
    EXPECT_EQ(mapping->kindFor({Side::Expense, 9}).stored(), "-2");
    EXPECT_EQ(mapping->types, (std::map<int, int>{{101001, 102005}, {102001, 102007}}));
}

TEST_F(MappingTest, ATypeIsPairedByItsStoredNameAndACategoryOfAnotherFirstDigitIsNone)
{
    file.addCategory(103000, "בית");
    // As another program may have stored it, with an apostrophe, in both files.
    file.exec("INSERT INTO types (TypeNum, TypeName, CategoryNum) VALUES (103001, 'גן''', 103000), "
              "(104001, 'יתום', 104000)");
    TestLedger target("target.qdlx");
    keepUndefinedTypesOnly(target);
    target.addCategory(103000, "בית");
    target.exec("INSERT INTO types (TypeNum, TypeName, CategoryNum) VALUES (103005, 'גן''', 103000)");
    target.addCategory(203000, "גינה");
    target.addType(203001, "דשא");

    expectDialog("frmDifferentTypesCategories", [](QWidget& dialog) {
        auto& grid = child<QTableView>(dialog, "MSHFlexGrid");
        // The type of no category takes no part; the name with an apostrophe finds its category but no type.
        ASSERT_EQ(grid.model()->rowCount(), 1);
        EXPECT_EQ(cellText(grid, 0, 4) + '|' + cellText(grid, 0, 5) + '|' + cellText(grid, 0, 6), "103000|בית|");
        clickCell(grid, 0, 5);
        chooseItem(dialog, "cmbCategory", "גינה");
        EXPECT_EQ(cellText(grid, 0, 4), "-1");
        clickCell(grid, 0, 7);
        EXPECT_EQ(child<QComboBox>(dialog, "cmbType").count(), 0);
        click(dialog, "cmdCancel");
    });
    prompts.expect("תהליך הסינכרון בוטל");
    EXPECT_FALSE(askMapping(MappingMode::MoveOrCopy, {{}, {103001, 104001}}, Classification::load(file),
                            Classification::load(target), windows, prompts));
}

TEST_F(MappingTest, ABoundFileFollowsTheDefaultListsWithEveryLineMappedOnceOrNotAtAll)
{
    keepUndefinedTypesOnly(defaults);
    defaults.exec("INSERT INTO typesCategories (CategoryNum, CategoryName, InOut) VALUES (101000, 'רכב', 2)");
    defaults.exec("INSERT INTO types (TypeNum, TypeName, CategoryNum) VALUES (101001, 'ביטוח', 101000), "
                  "(101002, 'דלק', 101000)");
    setSyncedWithDefault(file, true);
    file.add({.date = "01/02/2026", .amount = -1, .kind = "-9", .typeNum = 101001});
    file.add({.date = "01/02/2026", .amount = -1, .typeNum = 101002});
    file.add({.date = "01/02/2020", .amount = -1, .kind = "-9", .typeNum = 101002, .table = "pekovaH"});
    addRule(file, "פז", "-9", "101001");
    file.addRow("ConstantLines", {{"kind", "-9"}, {"TypeNum", 101001}});
    const auto sync = [&](const QString& lastButton, const QString& message) {
        expectSyncChoice("opt1");
        expectKindMapping();
        expectDialog("frmDifferentTypesCategories", [=](QWidget& dialog) { click(dialog, lastButton); });
        prompts.expect(message);
        syncWithTemplate(file, windows, services);
    };

    sync("cmdCancel", "תהליך הסינכרון בוטל");
    EXPECT_EQ(classified(), "-9|101001 -0|101002");
    EXPECT_EQ(file.count("category"), 20);

    sync("CmdSave", "השינויים נשמרו בהצלחה");
    EXPECT_EQ(classified(), "-2|101002 -0|101001");
    EXPECT_EQ(classified("pekovaH"), "-2|101001");
    EXPECT_EQ(rules(), "פז|0|-2|101002");
    EXPECT_EQ(rows("SELECT kind, TypeNum FROM ConstantLines"), "-2|101002");
    syncWithTemplate(file, windows, services);
}

TEST_F(MappingTest, WhatMakesLinesKeepsItsTypesThoughNoLineHasThemYet)
{
    keepUndefinedTypesOnly(defaults);
    defaults.exec("INSERT INTO typesCategories (CategoryNum, CategoryName, InOut) VALUES (101000, 'משרד', 2), "
                  "(102000, 'רכב', 2)");
    defaults.exec("INSERT INTO types (TypeNum, TypeName, CategoryNum) VALUES (101001, 'דואר', 101000), "
                  "(102001, 'דלק', 102000), (102002, 'ביטוח', 102000)");
    addRule(file, "פז", "-2", "101001");
    file.addRow("ConstantLines", {{"kind", "-2"}, {"TypeNum", 101002}});
    file.addRow("HHHFiles",
                {{"AppTypeNum", 1}, {"FileNum", 1}, {"KindOut", "-9"}, {"TzefiKindOut", "-9"}, {"TypeNumOut", 102001}});

    expectKindMapping();
    expectDialog("frmDifferentTypesCategories", [](QWidget& dialog) { click(dialog, "CmdSave"); });
    prompts.expect("השינויים נשמרו בהצלחה");
    restoreDefaultLists(file, windows, services);

    EXPECT_EQ(rules(), "פז|0|-2|102001");
    EXPECT_EQ(rows("SELECT TypeNum FROM ConstantLines"), "102002");
    EXPECT_EQ(rows("SELECT KindOut, TzefiKindOut, TypeNumOut FROM HHHFiles"), "-2|-2|101001");
}

TEST_F(MappingTest, TheQuestionComesOnlyForABoundFileAndUntilOneSideFollowsTheOther)
{
    syncWithTemplate(file, windows, services);

    setSyncedWithDefault(file, true);
    expectDialog("frmSyncDifferences", [](QWidget& dialog) {
        click(dialog, "opt3");
        dialog.close();
    });
    syncWithTemplate(file, windows, services);
    EXPECT_FALSE(haveSameLists(file, defaults));

    expectSyncChoice("opt3");
    syncWithTemplate(file, windows, services);
    EXPECT_EQ(Classification::load(defaults).kindName({Side::Expense, 9}), "שכירות");
    EXPECT_TRUE(haveSameLists(file, defaults));
}

TEST_F(MappingTest, TheGridIsAsHighAsItsRowsUpToTenAndThenScrolls)
{
    const Classification target = Classification::load(file);
    for (const auto& [missing, size] : {std::pair{9, QSize(405, 222)}, {10, QSize(421, 220)}, {2, QSize(405, 68)}}) {
        std::vector<KindMatch> matches;
        for (int number = 0; number < missing; ++number)
            matches.push_back({{Kind{Side::Expense, 20 + number}, "אחזקה"}, {}});
        expectDialog("frmDifferentKinds", [&](QWidget& dialog) {
            const auto& grid = child<QTableView>(dialog, "MSHFlexGrid");
            EXPECT_EQ(grid.size(), size) << missing;
            EXPECT_EQ(grid.rowHeight(0), 22);
            EXPECT_EQ(grid.verticalScrollBar()->isVisible(), missing > 9) << missing;
            EXPECT_EQ(dialog.height(), grid.height() + 147);
            // It ends only by its buttons.
            press(dialog, Qt::Key_Escape);
            EXPECT_TRUE(dialog.isVisible());
            click(dialog, "cmdCancel");
        });
        EXPECT_FALSE(windows.matchKinds(MappingMode::MoveOrCopy, matches, target));
    }
}

} // namespace
} // namespace pekova::test
