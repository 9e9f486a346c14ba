#include "files/Instances.h"
#include "platform/FileHold.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "support/Desktop.h"
#include "support/TestLedger.h"
#include "support/Windows.h"

#include <QFile>
#include <gmock/gmock.h>

#include <csignal>
#include <functional>

namespace pekova::test {
namespace {

/// A logout, a shutdown, `kill` or Ctrl+C ends the real program from outside.
class EndedFromOutsideTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (const auto reason = Desktop::startIn(desktop))
            GTEST_SKIP() << reason->toStdString();
    }

    std::optional<Desktop> desktop;
};

TEST_F(EndedFromOutsideTest, TheProgramClosesAsItsUserWouldKeepingTheWorkAndLeavingNoLockOrCopy)
{
    TestLedger ledger;
    ledger.addResetLine("01/03/2026", 1000);
    const QString lock = inHome("bank lock.txt");
    const QString openingCopy = inHome("bank.qdlb");
    const auto pressRibbon = [&](const QString& id) {
        desktop->clickInPage("frmMain/WebBrowserRibbon", u"[data-click=\"%1\"]"_s.arg(id));
    };
    // The user had asked to leave without saving, and then went away from the question.
    const auto askToLeaveWithoutSaving = [&] {
        pressRibbon("tab_file");
        desktop->clickInPage("frmMain/wbFileManager", "#exitwithoutsaving");
        desktop->waitForWindow("frmMessage");
        EXPECT_THAT(desktop->textOf("frmMessage/Label").toStdString(), testing::HasSubstr("לא ישמרו"));
    };
    // A dialog that asks nothing is cancelled.
    const auto openThePasswordDialog = [&] {
        pressRibbon("tab_options");
        pressRibbon("btnFilePassword");
        desktop->waitForWindow("frmPassword");
    };
    const std::pair<int, std::function<void()>> cases[] = {
        {SIGTERM, askToLeaveWithoutSaving}, {SIGHUP, openThePasswordDialog}, {SIGINT, askToLeaveWithoutSaving}};
    for (const auto& [signal, leaveOpen] : cases) {
        SCOPED_TRACE(signal);
        QProcess& pekova = desktop->start("Pekova", ledgerArguments(ledger.path()));
        desktop->waitForWindow("frmMain");
        ASSERT_TRUE(QFile::exists(lock));
        ASSERT_TRUE(QFile::exists(openingCopy));
        // Work stored since the opening, which leaving without saving would undo.
        const int lines = ledger.count() + 1;
        ledger.add("02/03/2026", -50, u"ארוחה"_s);
        leaveOpen();

        kill(pekova.processId(), signal);
        ASSERT_TRUE(pekova.waitForFinished(15000));
        EXPECT_EQ(pekova.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(pekova.exitCode(), 0);
        EXPECT_FALSE(QFile::exists(lock));
        EXPECT_FALSE(QFile::exists(openingCopy));
        EXPECT_EQ(ledger.count(), lines);
    }
}

TEST_F(EndedFromOutsideTest, AProgramThatIsStillAskingAtItsStartEndsWithoutTheFile)
{
    TestLedger ledger;
    // Another computer writes the file, and the program asks whether to open it for reading only.
    IniFile lock(inHome("bank lock.txt"));
    lock.setValues("misc", {{"userName", "office"}, {"computerName", "PC2"}, {"dateAndTime", "01/03/2026"}});
    QFile writer(lock.path());
    ASSERT_TRUE(writer.open(QIODevice::ReadWrite) && fileHold::take(writer.handle(), fileHold::Kind::Sole));

    QProcess& pekova = desktop->start("Pekova", ledgerArguments(ledger.path()));
    desktop->waitForWindow("frmUniversalDialog");
    pekova.terminate();
    ASSERT_TRUE(pekova.waitForFinished(15000));
    EXPECT_EQ(pekova.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(lock.value("misc", "userName"), "office");
    EXPECT_FALSE(QFile::exists(inHome("bank.qdlb")));
}

TEST_F(EndedFromOutsideTest, TheConverterKeepsItsChangedJobsWhenItIsEnded)
{
    QProcess& trovix = desktop->start("Trovix");
    desktop->waitForWindow("frmMain", "Trovix");
    desktop->click("frmMain/txtTargetFolder", "Trovix");
    desktop->type(inHome("יעד"));
    EXPECT_TRUE(waitUntil([&] { return desktop->textOf("frmMain/txtTargetFolder", "Trovix") == inHome("יעד"); }));

    trovix.terminate();
    ASSERT_TRUE(trovix.waitForFinished(15000));
    EXPECT_EQ(trovix.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(IniFile(folders::settings() + "/trovix.ini").value("misc", "targetFolder"), inHome("יעד"));
}

} // namespace
} // namespace pekova::test
