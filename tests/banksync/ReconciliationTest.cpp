#include "banksync/Reconciliation.h"
#include "classification/Mapping.h"
#include "entry/NewLines.h"
#include "entry/ui/AddLineDialog.h"
#include "ledger/MoveOrCopy.h"
#include "ledger/ui/MoveOrCopyDialog.h"
#include "support/SessionTest.h"
#include "support/Windows.h"

#include <QElapsedTimer>
#include <QFile>

namespace pekova::test {
namespace {

struct NoMapping : ClassificationDialogs {
    bool matchKinds(MappingMode, std::vector<KindMatch>&, const Classification&) override { return false; }
    bool matchTypes(MappingMode, std::vector<TypeMatch>&, const Classification&) override { return false; }
    SyncChoice askSyncChoice() override { return SyncChoice::DoNothing; }
};

/// A ledger that agreed with its bank at 1,000.00 on 29/02/2024 and has one line since, which the user moves to
/// another file while a reconciliation runs. The bank has one new row.
class ReconciliationTest : public SessionTest {
protected:
    ReconciliationTest()
    {
        clock.set("11/03/2024");
        file.addResetLine("29/02/2024", 1000);
        file.add("03/03/2024", 50, "לקוח");
        file.add("04/03/2024", 50, "לקוח");
        target.addResetLine("01/01/2024", 0);
        open();
        const BankRows bank{{.date = day("29/02/2024"), .in = 200, .balance = 1000},
                            {.date = day("05/03/2024"), .out = 100, .balance = 900}};
        reconciliation = std::make_unique<Reconciliation>(
            *session, bank,
            SyncWindows{.askRepair = [](const std::vector<Repair>&) { return Repair::DoNothing; },
                        .review = [](const SyncLines&) { return true; }});
        reconciliation->compareBalances();
    }

    void moveTheLine()
    {
        ASSERT_TRUE(reconciliation->hasUnsavedChanges());
        session->moveTo({1});
        prompts.expect("שורה אחת הועברה");
        moveOrCopyRows(*session, target, Transfer::Move, mapping);
    }

    /// As the user does, so that the other file is opened with its lock.
    void moveThroughTheDialog()
    {
        session->moveTo({1});
        prompts.expect("שורה אחת הועברה");
        expectDialog("frmMoveOrCopy", [&](QWidget& dialog) {
            expectFileChoice(target.path());
            click(dialog, "cmdBrowse");
            click(dialog, "cmdOk");
        });
        moveOrCopyLines(nullptr, *session);
    }

    /// Through connections of their own, which see only what was committed.
    QString stored() const
    {
        const DataFile source(file.path(), DataFile::Access::ReadOnly);
        const DataFile other(target.path(), DataFile::Access::ReadOnly);
        return rowsOf(source, "SELECT detail FROM pekova WHERE [in] = 50").join(u',') + u'|' +
               rowsOf(other, "SELECT detail FROM pekova WHERE [in] = 50").join(u',');
    }

    TestLedger target{"other.qdlx"};
    NoMapping mapping;
    std::unique_ptr<Reconciliation> reconciliation;
};

TEST_F(ReconciliationTest, ALineMovedDuringAnAbandonedReconciliationStaysWhereItWas)
{
    moveTheLine();
    EXPECT_EQ(stored(), "לקוח,לקוח|");
    reconciliation.reset();
    EXPECT_EQ(stored(), "לקוח,לקוח|");
    EXPECT_EQ(target.count(), 1);

    // The other file is free again.
    target.exec("DELETE FROM pekova WHERE id > 1");
}

TEST_F(ReconciliationTest, ALineMovedDuringAReconciliationArrivesWhenItFinishes)
{
    moveTheLine();
    prompts.expect("ההתאמה האוטומטית הסתיימה בהצלחה");
    reconciliation->finish();
    EXPECT_EQ(reconciliation->phase(), Reconciliation::Phase::Finished);
    EXPECT_EQ(stored(), "לקוח|לקוח");
}

TEST_F(ReconciliationTest, ATransferDuringAReconciliationSharesItsFate)
{
    ASSERT_TRUE(reconciliation->hasUnsavedChanges());
    const auto transfer = [&](DataFile& from, DataFile& to) {
        writeTransfer(clock, from, {.kind = Kind{Side::Expense, 0}, .date = day("06/03/2024"), .out = 50}, to,
                      {.kind = Kind{Side::Income, 0}, .date = day("06/03/2024"), .detail = "לקוח", .in = 50});
    };
    // Into the reconciled file, and out of it.
    transfer(target, file);
    transfer(file, target);
    EXPECT_EQ(stored(), "לקוח,לקוח|");
    reconciliation.reset();
    EXPECT_EQ(stored(), "לקוח,לקוח|");
    EXPECT_EQ(file.count() + target.count(), 4);
}

TEST_F(ReconciliationTest, TheOtherFileStaysLockedForFurtherMovesUntilTheReconciliationEnds)
{
    ASSERT_TRUE(reconciliation->hasUnsavedChanges());
    for (int move = 0; move < 2; ++move)
        moveThroughTheDialog();
    EXPECT_TRUE(QFile::exists(inHome("other lock.txt")));
    EXPECT_EQ(stored(), "לקוח,לקוח|");

    reconciliation.reset();
    EXPECT_FALSE(QFile::exists(inHome("other lock.txt")));
    EXPECT_EQ(stored(), "לקוח,לקוח|");
}

TEST_F(ReconciliationTest, AFileHeldForAMoveRefusesANewLineAtOnce)
{
    ASSERT_TRUE(reconciliation->hasUnsavedChanges());
    moveThroughTheDialog();
    QElapsedTimer waited;
    waited.start();
    prompts.expect("פתוח לקריאה בלבד ולא ניתן להוסיף שורה");
    EXPECT_FALSE(showAddLineDialog(nullptr, services, target.path(), {&session->file(), file.path()}));
    EXPECT_LT(waited.elapsed(), 2000);

    // Once the reconciliation has ended the file takes new lines again.
    reconciliation.reset();
    expectDialog("frmAddLine", [&](QWidget& dialog) { click(dialog, "cmdCancel"); });
    EXPECT_FALSE(showAddLineDialog(nullptr, services, target.path(), {&session->file(), file.path()}));
}

using OpeningCheckTest = SessionTest;

TEST_F(OpeningCheckTest, TheBalancingLineIsStoredAsALineJustTypedIn)
{
    file.addResetLine("29/02/2024", 1000);
    open();
    const BankRows bank{{.date = day("29/02/2024"), .in = 200, .balance = 970}};
    OpeningCheck check(*session, bank, day("10/03/2024"));
    ASSERT_FALSE(check.agrees());
    check.carryOut(Repair::BalancingLine);
    EXPECT_EQ(file.rows("SELECT memo, [out], kind, TypeNum FROM pekova WHERE detail = 'שורת איזון יתרה'"),
              QStringList{"newline ללא צבע|30|-0|100001"});
}

} // namespace
} // namespace pekova::test
