#include "mainwindow/ui/SecondProcess.h"

#include "platform/Failure.h"
#include "support/MainWindowTest.h"

namespace pekova::test {
namespace {

class SecondProcessTest : public MainWindowTest {
protected:
    SecondProcessTest()
    {
        addShop();
        open();
        // It notes its arguments, and ends once it is told to.
        QFile script(program);
        script.open(QFile::WriteOnly);
        script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.new\"; mv \"$0.new\" \"$0.arguments\"\n"
                     "for i in $(seq 400); do [ -e \"$0.end\" ] && break; sleep 0.05; done\n"
                     "rm \"$0.end\" \"$0.arguments\"\n");
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QStringList arguments() const
    {
        QFile noted(program + ".arguments");
        EXPECT_TRUE(waitUntil([&] { return noted.exists(); }));
        noted.open(QFile::ReadOnly);
        return QString::fromUtf8(noted.readAll()).trimmed().split(u'\n');
    }
    void letItEnd() const
    {
        QFile(program + ".end").open(QFile::WriteOnly);
        EXPECT_TRUE(waitUntil([&] { return window->isEnabled(); }));
        EXPECT_FALSE(QFile::exists(lock));
    }

    const QString program = inHome("stand in");
    const QString lock = inHome("PekovaImport.lock");
};

TEST_F(SecondProcessTest, TheWindowWaitsAndComesBackWithOrWithoutAnAnswer)
{
    SecondProcess second(*window, program);
    for (const QString answer : {"pekovaImport OK", ""}) {
        bool succeeded = false;
        second.run(SecondProcess::Work::Import, "btnImportsKaspitImport", [&] { succeeded = true; });
        const QStringList given = arguments();
        EXPECT_THAT(given,
                    testing::ElementsAre("0", "1", "import", "btnImportsKaspitImport", testing::_, "@" + file.path()));
        EXPECT_TRUE(QFile::exists(lock));
        EXPECT_FALSE(window->isEnabled() || window->close());

        file.add("01/03/2024", 10);
        if (!answer.isEmpty())
            Mailbox::send(given.value(4), answer);
        letItEnd();
        EXPECT_EQ(window->session().rows().count(), file.count());
        EXPECT_EQ(succeeded, !answer.isEmpty());
    }
}

TEST_F(SecondProcessTest, OnlyTheWorkbooksOwnOkStartsTheReconciliationAndNoneOfItsAnswersReadsTheLedgerAgain)
{
    SecondProcess second(*window, program);
    const int shown = window->session().rows().count();
    for (const auto& [answer, startsIt] :
         std::vector<std::pair<QString, bool>>{{"pekovaSyncfromfile OK", true},
                                               {"pekovaSyncfromfile OK_NO_BANKSYNC", false},
                                               {"pekova OK", false},
                                               {"pekovaImport OK", false},
                                               {"", false}}) {
        bool started = false;
        second.run(SecondProcess::Work::SyncFromFile, "btnSyncFromFile", [&] { started = true; });
        const QStringList given = arguments();
        EXPECT_EQ(given.value(2), "syncfromfile");
        file.add("01/03/2024", 10);
        if (!answer.isEmpty())
            Mailbox::send(given.value(4), answer);
        letItEnd();
        EXPECT_EQ(started, startsIt) << answer.toStdString();
        EXPECT_EQ(window->session().rows().count(), shown) << answer.toStdString();
    }
}

TEST_F(SecondProcessTest, AnothersLockIsAskedAboutAndAFailedStartLeavesNone)
{
    SecondProcess missing(*window, inHome("missing"));
    QFile(lock).open(QFile::WriteOnly);
    prompts.expect("בתהליך יבוא במחשב אחר", Answer::Cancel);
    missing.run(SecondProcess::Work::Import, "btnMainImport");
    EXPECT_TRUE(QFile::exists(lock));

    prompts.expect("בתהליך יבוא במחשב אחר", Answer::Ok);
    EXPECT_THROW(missing.run(SecondProcess::Work::Import, "btnMainImport"), Failure);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(QFile::exists(lock));
}

} // namespace
} // namespace pekova::test
