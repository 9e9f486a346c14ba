#include "platform/Trace.h"

#include "core/Password.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "support/TestLedger.h"

namespace pekova::test {
namespace {

QString logText(const QString& name)
{
    return decodeText(readFile(folders::logs() + u'/' + name));
}

TEST(TraceTest, TakesTheFirstFreeOfFourFilesAndWritesNothingWhenOff)
{
    writeLog("readDB", "lost");
    EXPECT_FALSE(QFile::exists(folders::logs()));
    for (int run = 1; run <= 5; ++run) {
        openLogFile("02normal @/data/bank.qdlx");
        Trace("readDB").write(u"שורות=%1"_s.arg(run));
        closeLogFile();
    }
    EXPECT_EQ(logText("PekovaLog_02normal _1.txt"),
              "*** readDB: <<<< starting\r\n*** readDB: שורות=5\r\n*** readDB: >>>> finished\r\n");
    EXPECT_TRUE(logText("PekovaLog_02normal _4.txt").contains("=4"));
}

TEST(TraceTest, StatementsAreLoggedWithoutPasswordsAndTheStatementLogHoldsOneDay)
{
    TestLedger ledger;
    openLogFile({});
    const QString statementLog = "Pekovalog_ConstantTransactionsCrash.txt";
    QFile yesterday(folders::logs() + u'/' + statementLog);
    replaceFile(yesterday.fileName(), "yesterday");
    ASSERT_TRUE(yesterday.open(QIODevice::ReadWrite));
    yesterday.setFileTime(QDateTime::currentDateTime().addDays(-1), QFile::FileModificationTime);

    setFilePassword(ledger, "secret");
    ledger.exec("DELETE FROM credits");
    closeLogFile();

    for (const QString& text : {logText("PekovaLog__1.txt"), logText(statementLog)}) {
        EXPECT_TRUE(text.contains("UPDATE defaults") && text.contains("DELETE FROM credits"));
        for (const char* absent : {"secret", "argon", "yesterday"})
            EXPECT_FALSE(text.contains(absent)) << absent;
    }
}

TEST(TraceTest, AStatementThatTheFileRejectsIsTheLastOneInBothLogs)
{
    TestLedger ledger;
    openLogFile({});
    const QString statementLog = "Pekovalog_ConstantTransactionsCrash.txt";
    replaceFile(folders::logs() + u'/' + statementLog, "");
    const QString rejected = "UPDATE pekova SET nosuchcolumn = 1";
    ledger.exec("DELETE FROM credits");
    EXPECT_THROW(ledger.exec(rejected), Failure);
    closeLogFile();

    const QString trace = logText("PekovaLog__1.txt");
    const QString lastStatement = trace.section("going to execute: -->", -1).section("<--", 0, 0);
    EXPECT_EQ(lastStatement, rejected);
    EXPECT_FALSE(trace.contains("done executing: -->" + rejected));
    EXPECT_TRUE(logText(statementLog).trimmed().endsWith("tmpstr:  " + rejected));
}

} // namespace
} // namespace pekova::test
