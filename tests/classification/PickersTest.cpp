#include "ListsTest.h"

#include "classification/ui/KindBox.h"
#include "classification/ui/KindPicker.h"
#include "classification/ui/TypeBox.h"
#include "support/QtInput.h"
#include "support/Windows.h"
#include "widgets/Dialog.h"

#include <QListWidget>
#include <QScrollBar>
#include <QTableView>

namespace pekova::test {
namespace {

class PickersTest : public ListsTest {
protected:
    PickersTest()
    {
        window.body()->addWidget(kindBox);
        window.body()->addWidget(typeBox);
        QObject::connect(typeBox, &TypeBox::picked, [this](const TypeChoice& each) { choice = each; });
        showWindow(window);
        typeBox->setFocus();
    }

    static QString shownRows(QWidget& picker)
    {
        const auto& list = child<QListWidget>(picker, "t1");
        QStringList texts;
        for (int row = 0; row < list.count(); ++row) {
            if (!list.isRowHidden(row))
                texts << list.item(row)->text().trimmed();
        }
        return texts.join('|');
    }

    const Classification lists = Classification::load(file);
    Dialog window{nullptr, "frmTest", "שורה"};
    KindBox* kindBox = new KindBox("txtKind", lists, {.bareDigitOnly = true});
    TypeBox* typeBox = new TypeBox("txtMyType", prompts, lists, {.withCategory = true});
    std::optional<TypeChoice> choice;
};

TEST_F(PickersTest, TypingNarrowsAndCompletesByNameOrNumber)
{
    expectDialog("frmSelectType", [](QWidget& picker) {
        EXPECT_EQ(shownRows(picker), "102000 משרד|102001 דואר|101000 רכב|101001 דלק");
        EXPECT_EQ(textOf(picker, "txt"), "דואר");
        screenshot(picker, "type-picker");
        const int height = picker.height();
        type(picker, "\b");
        EXPECT_EQ(textOf(picker, "txt"), "ד");
        type(picker, "ל");
        EXPECT_EQ(textOf(picker, "txt"), "דלק");
        EXPECT_LT(picker.height(), height);
        type(picker, "\n");
    });
    type(window, "ד");
    EXPECT_EQ(typeBox->text(), "רכב: דלק");

    expectDialog("frmSelectType", [](QWidget& picker) {
        type(picker, "01");
        EXPECT_EQ(textOf(picker, "txt"), "101002");
        press(picker, Qt::Key_Down);
        press(picker, Qt::Key_Down);
        press(picker, Qt::Key_Up);
        press(picker, Qt::Key_Left);
    });
    type(window, "1");
    EXPECT_EQ(typeBox->typeNum(), 101002);
    EXPECT_EQ(choice->key, Qt::Key_Left);
}

TEST_F(PickersTest, AnUnknownTextAcceptsNothingAndAnEmptyOneTheUndefinedType)
{
    typeBox->setTypeNum(101001);
    expectDialog("frmSelectType", [](QWidget& picker) {
        EXPECT_EQ(child<QLineEdit>(picker, "txt").selectedText(), "דלק");
        press(picker, Qt::Key_Right);
        type(picker, "zz\n");
        ASSERT_TRUE(picker.isVisible());
        QTest::mouseClick(&picker, Qt::LeftButton, {}, {-30, -30});
        ASSERT_TRUE(picker.isVisible()) << "after an accepting key only a key ends the choice";
        press(picker, Qt::Key_Escape);
    });
    click(*typeBox);
    EXPECT_FALSE(choice);

    typeBox->setSide(Side::Income);
    expectDialog("frmSelectType", [](QWidget& picker) { press(picker, Qt::Key_Backtab, Qt::ShiftModifier); });
    click(*typeBox);
    EXPECT_EQ(typeBox->typeNum(), 500001);
    EXPECT_EQ(choice->key, Qt::Key_Tab);
    EXPECT_EQ(choice->modifiers, Qt::ShiftModifier);
}

TEST_F(PickersTest, ErasingTheSelectedNameKeepsTheHighlightedType)
{
    for (const Qt::Key erase : {Qt::Key_Backspace, Qt::Key_Delete}) {
        typeBox->setTypeNum(102001);
        expectDialog("frmSelectType", [erase](QWidget& picker) {
            press(picker, erase);
            EXPECT_EQ(textOf(picker, "txt"), "");
            press(picker, Qt::Key_Return);
        });
        click(*typeBox);
        EXPECT_EQ(typeBox->typeNum(), 102001) << erase;
    }
}

TEST_F(PickersTest, LeftWithoutATypeWhileTheSearchHoldsTextTheBoxSaysSoAndKeepsItsType)
{
    typeBox->setTypeNum(101001);
    expectDialog("frmSelectType", [](QWidget& picker) { doubleClick(child(picker, "txt")); });
    expectDialog("frmSelectTypeDialog", [](QWidget& picker) {
        type(picker, "z");
        press(picker, Qt::Key_Backspace);
        press(picker, Qt::Key_Return);
    });
    prompts.expect("wrong type num");
    click(*typeBox);
    EXPECT_EQ(prompts.lastIcon(), Message::Icon::None);
    EXPECT_EQ(prompts.lastTitle(), " ");
    EXPECT_EQ(typeBox->typeNum(), 101001);
    EXPECT_EQ(typeBox->text(), "רכב: דלק");
    EXPECT_FALSE(choice);
}

TEST_F(PickersTest, ASearchWindowsBoxGoesByTheLargerWindowsSearchSoABlankOneGivesTheUndefinedType)
{
    auto* searched = new TypeBox("txtWhat", prompts, lists, {.use = PickerUse::Searching});
    window.body()->addWidget(searched);
    searched->show();
    searched->setSide(Side::Expense);
    searched->setTypeNum(101001);
    expectDialog("frmSelectType", [](QWidget& picker) { doubleClick(child(picker, "txt")); });
    expectDialog("frmSelectTypeDialog", [](QWidget& picker) {
        type(picker, "z");
        press(picker, Qt::Key_Backspace);
        press(picker, Qt::Key_Return);
    });
    click(*searched);
    EXPECT_EQ(searched->typeNum(), lists.undefinedType(Side::Expense));
}

TEST_F(PickersTest, ADoubleClickInTheSearchBoxOpensTheLargerWindow)
{
    expectDialog("frmSelectType", [](QWidget& picker) { doubleClick(child(picker, "txt")); });
    expectDialog("frmSelectTypeDialog", [](QWidget& picker) {
        auto& list = child<QListWidget>(picker, "t1");
        EXPECT_EQ(picker.width(), 402);
        EXPECT_EQ(list.height(), 600);
        doubleClickCell(list, 2, 0);
        ASSERT_TRUE(picker.isVisible()) << "a category is no choice";
        clickCell(list, 6, 0);
        EXPECT_EQ(textOf(picker, "txt"), "דלק");
        screenshot(picker, "type-dialog");
        doubleClickCell(list, 3, 0);
    });
    click(*typeBox);
    EXPECT_EQ(typeBox->typeNum(), 102001);
    EXPECT_EQ(choice->key, Qt::Key_Return);
}

TEST_F(PickersTest, AKindIsTypedInEitherFormOrPickedUntilItIsAccepted)
{
    for (const auto& [typed, stored] : {std::pair{"3", "+3"}, {"4-", "-4"}, {"03", ""}, {"-9", ""}}) {
        fill(window, "txtKind", typed);
        EXPECT_EQ(kindBox->kind() ? kindBox->kind()->stored() : "", stored) << typed;
    }

    kindBox->setKind(Kind::parse(u"+3"));
    kindBox->setPickCheck([](Kind kind) { return !kind.isIncome(); });
    expectDialog("frmSelectKind", [](QWidget& picker) {
        auto& grid = child<QTableView>(picker, "fgKind");
        EXPECT_EQ(grid.currentIndex().data().toString(), "3+ העברה בנקאית");
        screenshot(picker, "kind-picker");
        clickCell(grid, 5, 0);
    });
    expectDialog("frmSelectKind", [](QWidget& picker) { clickCell(child<QTableView>(picker, "fgKind"), 7, 1); });
    doubleClick(*kindBox);
    EXPECT_EQ(kindBox->text(), "-7");

    expectDialog("frmSelectKind", [](QWidget& picker) { press(picker, Qt::Key_Escape); });
    doubleClick(*kindBox);
    EXPECT_EQ(kindBox->text(), "-7");
}

TEST_F(PickersTest, TheDropDownShowsTenRowsAtMostAndIsAPixelNarrowerThanItsFieldWhenItShowsThemAll)
{
    for (int number = 101003; number <= 101010; ++number)
        file.addType(number, "חניה " + QString::number(number));
    const Classification more = Classification::load(file);
    TypeBox box("txtMyType", prompts, more, {});
    box.setFixedWidth(300);
    window.body()->addWidget(&box);
    box.show();
    const auto rowsShown = [](QWidget& picker) {
        const auto& list = child<QListWidget>(picker, "t1");
        const int row = list.fontMetrics().height() + 2;
        EXPECT_EQ((list.height() - 2 * list.frameWidth()) % row, 0);
        return (list.height() - 2 * list.frameWidth()) / row;
    };
    expectDialog("frmSelectType", [&](QWidget& picker) {
        EXPECT_EQ(rowsShown(picker), 10);
        EXPECT_EQ(picker.width(), 300);
        type(picker, "ב");
        EXPECT_EQ(rowsShown(picker), 2);
        EXPECT_EQ(picker.width(), 299);
        press(picker, Qt::Key_Escape);
    });
    click(box);
}

TEST_F(PickersTest, TheKindPickersGridIsTenToSixteenRowsHighAndWidensOnlyForItsScrollBar)
{
    int pairs = 9;
    const auto withPairs = [&](int count) {
        for (; pairs < count; ++pairs) {
            file.addKind("+" + QString::number(pairs), "הכנסה");
            file.addKind("-" + QString::number(pairs), "הוצאה");
        }
        return Classification::load(file);
    };
    for (const auto& [count, size, scrolls] :
         {std::tuple{9, QSize(428, 203), false}, {14, QSize(428, 303), false}, {30, QSize(443, 323), true}}) {
        expectDialog("frmSelectKind", [&](QWidget& picker) {
            auto& grid = child<QTableView>(picker, "fgKind");
            EXPECT_EQ(grid.size(), size) << count;
            EXPECT_EQ(grid.verticalScrollBar()->isVisible(), scrolls) << count;
            EXPECT_EQ(grid.columnWidth(0) + grid.columnWidth(1), 422);
            EXPECT_EQ(picker.width(), size.width() + 60);
            press(picker, Qt::Key_Escape);
        });
        EXPECT_FALSE(pickKind(&window, withPairs(count), {}));
    }
}

} // namespace
} // namespace pekova::test
