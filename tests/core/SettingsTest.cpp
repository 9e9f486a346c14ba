#include "core/RecentFiles.h"
#include "core/Texts.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "support/TestServices.h"

#include <QTextLayout>

namespace pekova::test {
namespace {

using SettingsTest = ServicesTest;

TEST_F(SettingsTest, OnlyTheFirstCharacterOfAFlagCounts)
{
    for (const auto& [text, isOn] : {std::pair{"10", true}, {"01", false}, {"yes", false}, {"", false}}) {
        settings.setValue("misc", "Brivant", text);
        EXPECT_EQ(settings.flag("misc", "Brivant", true), isOn) << text;
    }
    EXPECT_FALSE(settings.wantsTraceLog());
    settings.setValue("misc", "debug", "");
    EXPECT_TRUE(settings.wantsTraceLog());
}

TEST_F(SettingsTest, RecentFilesKeepTheirPlacesAndTheOldestLeaves)
{
    for (const char* path : {"/a.qdlx", "/b.qdlx", "/a.qdlx"})
        pushRecentFile(settings, path);
    EXPECT_EQ(loadRecentFiles(settings), QStringList({"/a.qdlx", "/b.qdlx", ""}));
    for (const char* path : {"/c.qdlx", "/d.qdlx"})
        pushRecentFile(settings, path);
    EXPECT_EQ(loadRecentFiles(settings), QStringList({"/b.qdlx", "/c.qdlx", "/d.qdlx"}));
    clearRecentFiles(settings);
    EXPECT_TRUE(settings.entries("lastfiles").empty());
    const QString deep = u'/' + QString(300, u'd') + u".qdlx"_s;
    pushRecentFile(settings, deep);
    EXPECT_EQ(loadRecentFiles(settings).first(), deep);
}

TEST_F(SettingsTest, RegistryValuesAreReplacedButNeverCreated)
{
    const QString key = R"(Software\classes\Velmora)";
    EXPECT_FALSE(regSetString(key, "mode", "2"));
    EXPECT_EQ(regGetString(key, "mode"), std::nullopt);
    IniFile(settings.pathOf("registry.ini")).setValue(key, "mode", "1");
    EXPECT_TRUE(regSetString(key, "mode", "2") && regSetString(key, "other", "3"));
    EXPECT_EQ(regGetString(key, "mode"), "2");
    EXPECT_EQ(regGetString(key, "other"), "");
}

/// The next start removes the scratch file that a kill left while a settings file was written, once it is a day old,
/// and nothing that may still be written or that is not a scratch file.
TEST_F(SettingsTest, AStartRemovesOnlyScratchFilesThatNothingWroteForADay)
{
    const QDir folder(folders::settings());
    const auto make = [&](const QString& name, int hoursAgo) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.write("draft") == 5 && file.flush());
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600 * hoursAgo),
                                     QFileDevice::FileModificationTime));
    };
    make(u".pekova.ini.pekova-0123"_s, 25);
    make(u".pekova.ini.pekova-4567"_s, 23);
    make(u".merge.ini"_s, 48);
    make(u"lists.pekova-89ab"_s, 48);
    const Settings next;
    EXPECT_EQ(folder.entryList({u"*pekova-*"_s, u".merge.ini"_s}, QDir::Files | QDir::Hidden),
              QStringList({u".merge.ini"_s, u".pekova.ini.pekova-4567"_s, u"lists.pekova-89ab"_s}));
}

TEST(TextsTest, NamesColoursAndCharacterCodes)
{
    EXPECT_EQ(getFileTitle("/data/file.old.qdlx"), "file.old");
    EXPECT_EQ(cleanFileName("a:b*c?/.txt"), "abc.txt");
    EXPECT_EQ(fittedFileName(QString(200, u'א'), ".xlsx"), QString(125, u'א') + ".xlsx");
    EXPECT_EQ(encodeCharCodes("aא"), "@S@97@S@224");
    EXPECT_EQ(decodeCharCodes("x@S@97@S@224"), "aא");
    EXPECT_EQ(decodeCharCodes("abc"), "");
    EXPECT_THROW(decodeCharCodes("@S@300"), Failure);
}

TEST(TextsTest, APathKeepsTheOrderOfItsFoldersInAHebrewLine)
{
    const QString path = "/data/מסמכים/פקובה/";
    // Where each folder lies, from the left, when a line that reads from right to left shows the text.
    const auto positions = [](const QString& text) {
        QTextLayout layout(text);
        QTextOption option;
        option.setTextDirection(Qt::RightToLeft);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(1000);
        layout.endLayout();
        std::vector<double> found;
        for (const QString name : {"data", "מסמכים", "פקובה"})
            found.push_back(line.cursorToX(text.indexOf(name) + 1));
        return found;
    };
    EXPECT_TRUE(std::ranges::is_sorted(positions(shownPath(path))));
    EXPECT_FALSE(std::ranges::is_sorted(positions(path)));
}

} // namespace
} // namespace pekova::test
