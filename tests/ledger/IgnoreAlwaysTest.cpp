#include "ledger/IgnoreAlways.h"

#include "support/SessionTest.h"

namespace pekova::test {
namespace {

using testing::ElementsAre;

class IgnoreAlwaysTest : public SessionTest {
protected:
    enum Definition { ByReference = 1, ByUniqueId, Everything };

    IgnoreAlwaysTest()
    {
        file.addRow("HHHFiles", {{"AppTypeNum", 1}, {"FileNum", ByReference}, {"IndNewOnly", 1}});
        file.addRow("HHHFiles", {{"AppTypeNum", 1}, {"FileNum", ByUniqueId}, {"IndNewOnly", 1}, {"FldUniqueID", "A"}});
        file.addRow("HHHFiles", {{"AppTypeNum", 1}, {"FileNum", Everything}, {"IndNewOnly", 0}});
    }

    qint64 addImported(const QString& date, const QString& name, int definition, QVariantMap more = {})
    {
        more.insert({{"relate", -1}, {"AppTypeNum", 1}, {"FileNum", definition}, {"UniqueID", "u-" + name}});
        return file.add({.date = date, .amount = -30, .detail = name, .confirm = "c-" + name, .more = more});
    }
};

TEST_F(IgnoreAlwaysTest, OnlyLinesThatAnImportWouldBringBackGoAndAHiddenBudgetIsRepaid)
{
    file.addResetLine("10/01/2024", 1000, "reset");
    const qint64 budget = addBudget("31/01/2024", 100);
    addImported("10/01/2024", "old", ByReference);
    addImported("11/01/2024", "reference", ByReference, {{"LinkTzefiID", budget}});
    addImported("12/01/2024", "unique", ByUniqueId);
    addImported("13/01/2024", "everything", Everything);
    const qint64 linked = addImported("14/01/2024", "linked", ByReference, {{"LinkTzefiID", budget}});
    open();
    session->setLinkMarks({.states = {{{LineTable::Ledger, linked}, LinkState::Linked}}});
    session->setView({.filter = [](const Line& line) { return !line.isBudget; }});
    session->markAll();

    prompts.expect("לא יכנסו לטבלת חריגים");
    prompts.expect("ההורדה מתקציב לשורות אלה תתבטל");
    prompts.expect("2 שורות הועברו לטבלת חריגים");
    moveToIgnoreAlways(*session);
    EXPECT_EQ(texts(Column::Details), "old|reset|everything|linked");
    EXPECT_THAT(file.rows("SELECT coalesce(Confirm, UniqueID) FROM pekova_ResetLine_IgnoreAlways"),
                ElementsAre("c-reference", "u-unique"));
    EXPECT_EQ(file.field<double>(budget, "out"), 130);
}

TEST_F(IgnoreAlwaysTest, TheLastLineStays)
{
    addImported("11/01/2024", "only", ByReference);
    open();
    prompts.expect("יש להשאיר לפחות שורה אחת בפקובה");
    moveToIgnoreAlways(*session);
    EXPECT_EQ(file.count(), 1);
    EXPECT_EQ(file.count("pekova_ResetLine_IgnoreAlways"), 0);
}

} // namespace
} // namespace pekova::test
