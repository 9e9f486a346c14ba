#include "core/Upgrade.h"

#include "core/Maintenance.h"
#include "core/OpenFile.h"
#include "platform/Failure.h"
#include "support/TestLedger.h"

namespace pekova::test {
namespace {

class UpgradeTest : public ServicesTest {
protected:
    /// Four-digit lists, in which the undefined expense type is not the first of its category.
    void makeOld(int version)
    {
        setFileDefault(ledger, "VersionNum", version);
        ledger.exec("DELETE FROM types");
        ledger.exec("DELETE FROM typesCategories");
        ledger.exec(
            "INSERT INTO typesCategories (CategoryNum, InOut) VALUES (1000, 2), (1200, 2), (5000, 1), (5200, 1)");
        ledger.exec("INSERT INTO types (TypeNum, TypeName, CategoryNum) VALUES (1001, 'שונות', 1000), "
                    "(1002, 'הוצאות לא מוגדר', 1000), (1203, 'ג''יפ', 1200), (5001, 'הכנסות לא מוגדר', 5000), "
                    "(5201, 'מכירות', 5200)");
    }

    TestLedger ledger{"Old.qdl"};
};

TEST_F(UpgradeTest, EachStepRunsUpToItsOwnVersion)
{
    for (int version = 24; version <= 40; ++version) {
        SCOPED_TRACE(version);
        const Savepoint undone(ledger);
        makeOld(version);
        setFileDefault(ledger, "Currency", "דולר");
        ledger.add({.date = "01/01/2026", .amount = -70, .typeNum = 1203, .more = {{"IndTzefi", true}}});
        ledger.addRow("HHHFiles",
                      {{"ColorIn", "סגול"}, {"ColorOut", "ללא צבע"}, {"TypeNumIn", 5201}, {"TypeNumOut", 0}});
        ledger.exec("ALTER TABLE pekova DROP UniqueID");
        ledger.exec("DROP TABLE autoPair");
        upgradeSchema(ledger);

        const auto upTo = [&](int last, const QString& changed, const QString& kept) {
            return version <= last ? changed : kept;
        };
        EXPECT_EQ(ledger.rows("SELECT RealTzefi, TypeNum, UniqueID FROM pekova").join(u';'),
                  upTo(24, "70|", "|") + upTo(36, "102003| ", "1203| "));
        EXPECT_EQ(ledger.rows("SELECT VersionNum, Currency FROM defaults").join(u';'), upTo(25, "41|שקל", "41|דולר"));
        EXPECT_EQ(ledger.rows("SELECT ColorIn, ColorOut, TypeNumIn, TypeNumOut FROM HHHFiles").join(u';'),
                  upTo(34, "8388736|-1|", "סגול|ללא צבע|") + upTo(36, "502001|0", "5201|0"));
        EXPECT_EQ(ledger.rows("SELECT CategoryNum FROM typesCategories").join(u';'),
                  upTo(36, "100000;102000;500000;502000", "1000;1200;5000;5200"));
        EXPECT_TRUE(ledger.hasTable("autoPair"));
    }
}

TEST_F(UpgradeTest, TheOldestListsAreNumberedAfreshAndOnlyWorkbookImportsRemain)
{
    makeOld(23);
    ledger.add({.date = "01/01/2026", .amount = -70, .typeNum = 1002, .more = {{"id", 9}, {"appTypeNum", 7}}});
    ledger.exec("ALTER TABLE HHHFiles ADD FldFilter");
    ledger.addRow("HHHFiles", {{"AppTypeNum", 1}, {"FileNum", 1}});
    ledger.addRow(
        "HHHFiles",
        {{"AppTypeNum", 7}, {"FileNum", 1}, {"FileName", "visa.xls"}, {"TypeNumOut", 1203}, {"FldFilter", "C"}});
    upgradeSchema(ledger);

    EXPECT_EQ(ledger.rows("SELECT TypeNum, TypeName FROM types ORDER BY 1").join(u';'),
              "100001|הוצאות לא מוגדר;100002|שונות;101001|ג`יפ;500001|הכנסות לא מוגדר;501001|מכירות");
    EXPECT_EQ(ledger.rows("SELECT id, TypeNum, appTypeNum FROM pekova"), QStringList{"1|100001|1"});
    EXPECT_EQ(ledger.rows("SELECT AppTypeNum, FileDesc, TypeNumIn, TypeNumOut, FldFilter1, bUsed FROM HHHFiles"),
              QStringList{"1|visa|500001|101001|C|1"});
}

TEST_F(UpgradeTest, TheFirstRowOfTheDefaultsGivesTheVersionAndAColumnThatCannotBeAddedIsPassedOver)
{
    makeOld(30);
    ledger.exec("INSERT INTO defaults (VersionNum) VALUES (41)");
    EXPECT_EQ(getFileVersionNum(ledger), 30);
    // A counter cannot be added to a table that has rows; the next columns still are.
    ledger.exec("DROP TABLE credits");
    ledger.exec("CREATE TABLE credits (credit INTEGER)");
    ledger.exec("INSERT INTO credits VALUES (5000)");
    upgradeSchema(ledger);
    EXPECT_EQ(ledger.value<int>("SELECT max(TypeNum) FROM types"), 502001);
    EXPECT_EQ(ledger.columnsOf("credits"), (QStringList{"credit", "startDate", "endDate"}));
    EXPECT_EQ(getFileVersionNum(ledger), 41);
}

TEST_F(UpgradeTest, AFailingStepUndoesAllTheOthers)
{
    makeOld(30);
    ledger.exec("CREATE TRIGGER fails BEFORE UPDATE OF VersionNum ON defaults BEGIN SELECT RAISE(ABORT, 'no'); END");
    EXPECT_THROW(upgradeSchema(ledger), Failure);
    EXPECT_EQ(ledger.value<int>("SELECT max(TypeNum) FROM types"), 5201);
}

TEST_F(UpgradeTest, TheNewExtensionComesWithAFileNameInSmallLettersInTheSameFolder)
{
    makeOld(40);
    QDir().mkdir(inHome("Bank Files"));
    const QString path = inHome("Bank Files/Old.qdl");
    ASSERT_TRUE(QFile::rename(ledger.path(), path));
    const auto opened = OpenFile::open(path, prompts, {.mode = OpenFile::Mode::WriteOrAsk});
    EXPECT_EQ(opened->path(), inHome("Bank Files/old.qdlx"));
    EXPECT_EQ(QDir(inHome("Bank Files")).entryList(QDir::Files | QDir::Hidden),
              QStringList({"old lock.txt", "old.qdlx"}));
}

} // namespace
} // namespace pekova::test
