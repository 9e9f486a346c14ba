#include "core/Template.h"
#include "files/Instances.h"
#include "platform/FileHold.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "support/Desktop.h"
#include "support/TestLedger.h"

#include <QFile>
#include <gmock/gmock.h>

namespace pekova::test {
namespace {

/// A user's first start of the real program, before anything of theirs is in the settings.
class StartUpTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (const auto reason = Desktop::startIn(desktop))
            GTEST_SKIP() << reason->toStdString();
    }

    /// Another computer holds the file for writing, so the program asks whether to open it for reading only.
    void holdElsewhere(const QString& lockPath)
    {
        IniFile lock(lockPath);
        lock.setValues("misc", {{"userName", "office"}, {"computerName", "PC2"}, {"dateAndTime", "01/03/2026"}});
        writer.setFileName(lock.path());
        ASSERT_TRUE(writer.open(QIODevice::ReadWrite) && fileHold::take(writer.handle(), fileHold::Kind::Sole));
    }

    /// Runs `check` while the program asks, and then ends it.
    void endWhileItAsks(QProcess& pekova, const std::function<void(const IniFile&)>& check)
    {
        desktop->waitForWindow("frmUniversalDialog");
        check(IniFile(settingsPath));
        pekova.terminate();
        ASSERT_TRUE(pekova.waitForFinished(15000));
    }

    std::optional<Desktop> desktop;
    QFile writer;
    const QString settingsPath = folders::settings() + "/pekova.ini";
};

TEST_F(StartUpTest, TheChoiceOfPrintedColumnsIsWrittenDownBeforeTheFileIsOpened)
{
    TestLedger ledger;
    holdElsewhere(inHome("bank lock.txt"));
    endWhileItAsks(desktop->start("Pekova", ledgerArguments(ledger.path())), [](const IniFile& settings) {
        EXPECT_EQ(settings.value("print", "ColPrintStatus"), "def");
        EXPECT_EQ(settings.value("print", "Type") + settings.value("print", "Comment"), "yn");
        EXPECT_EQ(settings.value("misc", "autoComplete"), "1");
    });
}

TEST_F(StartUpTest, AnOpeningWindowWhoseTemplateIsInUseEndsWithoutTouchingTheSettings)
{
    const QString emptyFile = templatePath(QDate::currentDate());
    holdElsewhere(QFileInfo(emptyFile).dir().filePath("empty lock.txt"));
    endWhileItAsks(desktop->start("Pekova"), [&](const IniFile&) { EXPECT_FALSE(QFile::exists(settingsPath)); });
    EXPECT_FALSE(QFile::exists(settingsPath));
}

} // namespace
} // namespace pekova::test
