#include "ledger/MoveOrCopy.h"

#include "classification/Mapping.h"
#include "ledger/Budget.h"
#include "ledger/ui/MoveOrCopyDialog.h"
#include "support/SessionTest.h"
#include "support/Windows.h"

#include <QFile>

namespace pekova::test {
namespace {

using testing::ElementsAre;

/// Maps every missing kind to one kind, or cancels.
struct MapsKinds : ClassificationDialogs {
    bool matchKinds(MappingMode, std::vector<KindMatch>& matches, const Classification&) override
    {
        for (KindMatch& match : matches)
            match.target = to;
        return to.has_value();
    }
    bool matchTypes(MappingMode, std::vector<TypeMatch>&, const Classification&) override { return false; }
    SyncChoice askSyncChoice() override { return SyncChoice::DoNothing; }

    std::optional<Kind> to;
};

class MoveOrCopyTest : public SessionTest {
protected:
    MoveOrCopyTest()
    {
        addShop();
        target.addResetLine("10/02/2024", 1);
    }

    void take(Transfer transfer, int firstRow, int lastRow)
    {
        open();
        session->moveTo({firstRow});
        session->toggleMarks(firstRow, lastRow);
        moveOrCopyRows(*session, target, transfer, dialogs);
    }

    QStringList arrived() const
    {
        return target.rows("SELECT kind, [in], out, zee, LinkTzefiID FROM pekova WHERE id > 1");
    }

    TestLedger target{"other.qdlx"};
    MapsKinds dialogs;
};

TEST_F(MoveOrCopyTest, OnlyLinesAfterBothResetDatesMoveAndACancelledMappingChangesNothing)
{
    target.exec("DELETE FROM category WHERE id = '+1'");
    prompts.expect("");
    prompts.expect("תהליך העתקת / העברת השורות בוטל");
    take(Transfer::Move, 2, 3);
    EXPECT_EQ(file.count(), 4);
    EXPECT_EQ(target.count(), 1);

    dialogs.to = Kind{Side::Income, 0};
    prompts.expect("ההתאמות ישמרו");
    prompts.expect("שורה אחת הועברה\nהסוג/סיווג הוחלף");
    take(Transfer::Move, 2, 3);
    EXPECT_THAT(arrived(), ElementsAre("+0|500|0| |"));
    EXPECT_EQ(texts(Column::Details), "פתיחה|חשמל|תחנת פז");

    prompts.expect("לפני שורת האיפוס בקובץ המקור או היעד ולכן\nאף שורה לא הועתקה");
    take(Transfer::Copy, 2, 2);

    // A target with two reset lines says so in a bare box, and goes by the first of them.
    target.exec("UPDATE pekova SET zee = 'ZZZZZZZZZZ'");
    target.exec("UPDATE pekova SET [date] = '2024-02-01' WHERE id = 1");
    prompts.expect("number of target ipus lines in DB is 2", Answer::Ok, [&] {
        EXPECT_EQ(prompts.lastIcon(), Message::Icon::None);
        EXPECT_EQ(prompts.lastTitle(), " ");
    });
    file.add({.date = "06/02/2024", .amount = -50, .detail = "מים", .kind = "-1"});
    prompts.expect("שורה אחת הועתקה");
    take(Transfer::Copy, 3, 3);
    EXPECT_EQ(target.count(), 3);
}

TEST_F(MoveOrCopyTest, ABudgetStaysBehindAndGetsItsMoneyBackOnlyWhenTheUserSaysSo)
{
    const qint64 fuel = addBudget("31/03/2024", 1000);
    for (const double amount : {-100, -250})
        Budget(file, clock).subtract({LineTable::Ledger, file.add("01/03/2024", amount)}, fuel);

    prompts.expect("לבטל את ההורדה מהתקציב", Answer::No);
    prompts.expect("שורה אחת הועברה");
    take(Transfer::Move, 4, 4);
    EXPECT_EQ(file.field<double>(fuel, "realtzefi"), 650);

    prompts.expect("הן שורות תקציב ולא יועתקו");
    prompts.expect("לבטל את ההורדה מהתקציב", Answer::Yes);
    prompts.expect("שורה אחת הועברה");
    take(Transfer::Move, 4, 5);
    EXPECT_EQ(file.field<double>(fuel, "realtzefi"), 900);
    EXPECT_THAT(arrived(), ElementsAre("-0|0|100| |-1", "-0|0|250| |"));
}

TEST_F(MoveOrCopyTest, ACopyIsNeverLinkedToABudgetOrAnImportAndLeavesTheSourceAsItWas)
{
    const qint64 fuel = addBudget("31/03/2024", 1000);
    Budget(file, clock).subtract({LineTable::Ledger, file.add("01/03/2024", -100)}, fuel);
    const qint64 imported = file.add("01/03/2024", -250);
    file.exec("UPDATE pekova SET LinkTzefiID = -1, filenum = 2, apptypenum = 3, uniqueid = 'A7' WHERE id = ?",
              imported);

    prompts.expect("2 שורות הועתקו");
    take(Transfer::Copy, 4, 5);
    EXPECT_THAT(arrived(), ElementsAre("-0|0|100| |", "-0|0|250| |"));
    EXPECT_THAT(target.rows("SELECT count(*) FROM pekova WHERE id > 1 AND filenum IS NULL AND apptypenum IS NULL "
                            "AND uniqueid IS NULL"),
                ElementsAre("2"));
    EXPECT_EQ(file.field<double>(fuel, "realtzefi"), 900);
    EXPECT_THAT(file.rows("SELECT LinkTzefiID FROM pekova WHERE [date] = '2024-03-01' ORDER BY id"),
                ElementsAre(QString::number(fuel), "-1"));
}

TEST_F(MoveOrCopyTest, ASummaryThatTheUserKeepsIsNotDoubled)
{
    file.set(4, "Is_Summary", 1);
    // Whether subtractions are undone is asked before any deletion.
    file.set(4, "LinkTzefiID", 99);
    prompts.expect("לבטל את ההורדה מהתקציב", Answer::No);
    prompts.expect("האם למחוק את שורת הסיכום", Answer::No);
    prompts.expect("אף שורה לא הועברה");
    take(Transfer::Move, 3, 3);
    EXPECT_EQ(target.count(), 1);
}

TEST_F(MoveOrCopyTest, WhenTheSourceFailsAtTheLastMomentNeitherFileChanges)
{
    // A deferred key is checked only by the commit.
    file.exec("PRAGMA foreign_keys = ON");
    file.exec("CREATE TABLE holds (line REFERENCES pekova (id) DEFERRABLE INITIALLY DEFERRED)");
    file.exec("INSERT INTO holds VALUES (4)");
    prompts.expect("FOREIGN KEY");
    take(Transfer::Move, 3, 3);
    EXPECT_EQ(file.count(), 4);
    EXPECT_EQ(target.count(), 1);
}

TEST_F(MoveOrCopyTest, TheDialogOfAReadOnlyWindowOnlyCopiesAndRefusesItsOwnFile)
{
    DataFile readOnly(file.path(), DataFile::Access::ReadOnly);
    open(readOnly);
    session->moveTo({3});
    prompts.expect("קובץ המקור הוא גם קובץ היעד");
    prompts.expect("שורה אחת הועתקה");
    expectDialog("frmMoveOrCopy", [&](QWidget& dialog) {
        EXPECT_FALSE(child(dialog, "optMove").isEnabled());
        expectFileChoice(file.path());
        click(dialog, "cmdBrowse");
        EXPECT_FALSE(child(dialog, "cmdOk").isEnabled());
        expectFileChoice(target.path());
        click(dialog, "cmdBrowse");
        screenshot(dialog, "move-or-copy");
        // The same target again changes nothing, the focus included.
        child(dialog, "cmdBrowse").setFocus();
        expectFileChoice(target.path());
        click(dialog, "cmdBrowse");
        EXPECT_EQ(dialog.focusWidget(), &child(dialog, "cmdBrowse"));
        click(dialog, "cmdOk");
    });
    moveOrCopyLines(nullptr, *session);
    EXPECT_THAT(arrived(), ElementsAre("+1|500|0| |"));
    EXPECT_FALSE(QFile::exists(inHome("other lock.txt")));
    session.reset();
}

TEST_F(MoveOrCopyTest, ATargetOfANewerVersionIsRefusedByNameAndEndsTheCommand)
{
    target.exec("UPDATE defaults SET VersionNum = 42");
    open();
    session->moveTo({3});
    prompts.expect("קובץ היעד: \nother\nנוצר בגרסא מעודכנת יותר של התוכנה, יש לבצע עדכון גרסא על מנת להשתמש בקובץ זה.");
    expectDialog("frmMoveOrCopy", [&](QWidget& dialog) {
        expectFileChoice(target.path());
        click(dialog, "cmdBrowse");
        click(dialog, "cmdOk");
        EXPECT_FALSE(dialog.isVisible());
    });
    const int lines = file.count();
    moveOrCopyLines(nullptr, *session);
    EXPECT_EQ(prompts.lastIcon(), Message::Icon::Warning);
    EXPECT_EQ(file.count(), lines);
    EXPECT_EQ(target.count(), 1);
    EXPECT_FALSE(QFile::exists(inHome("other lock.txt")));
}

} // namespace
} // namespace pekova::test
