#include "files/OpeningFixture.h"

#include "core/FileLock.h"
#include "core/OpenFile.h"
#include "core/RecentFiles.h"
#include "files/DemoLedger.h"
#include "files/ui/FileMenuPanel.h"
#include "files/ui/OptionsDialogs.h"
#include "platform/Folders.h"
#include "support/TestLedger.h"

namespace pekova::test {
namespace {

using testing::ElementsAre;

class FileCommandsTest : public OpeningTest {
protected:
    FileCommands files{services, nullptr, program};
};

TEST_F(FileCommandsTest, AnOldFileIsConvertedBesideItselfAndNeverOverAnother)
{
    if (!haveSamples())
        GTEST_SKIP();
    // The converted file's name is in small letters.
    const QString old = inHome("Shop-V23.qdl");
    QFile::rename(copySample("shop-v23.qdl"), old);
    const QByteArray before = readFile(old);
    const QString earlier = inHome("shop-v23.qdlx");
    replaceFile(earlier, "earlier");

    expectFileChoice(old);
    prompts.expect("הקובץ הומר כבר בעבר");
    expectFileChoice(earlier);
    prompts.expect("הקובץ קיים. בחר שם אחר.");
    expectFileChoice(inHome("shop"));
    prompts.expect("הקובץ הומר בהצלחה");
    files.run("convert");

    EXPECT_THAT(started(1), ElementsAre("Pekova 0 2 normal @" + inHome("shop.qdlx")));
    EXPECT_THAT(rowsOf(DataFile(inHome("shop.qdlx"), DataFile::Access::ReadOnly), "SELECT count(*) FROM pekova"),
                ElementsAre("40"));
    EXPECT_EQ(readFile(old), before);
    EXPECT_EQ(readFile(earlier), "earlier");
}

TEST_F(FileCommandsTest, AFileOfALaterSchemaAlsoGoesToTheChosenName)
{
    TestLedger("shop.qdl").exec("UPDATE defaults SET VersionNum = 40");
    replaceFile(inHome("shop.qdlx"), "earlier");
    expectFileChoice(inHome("shop.qdl"));
    prompts.expect("הקובץ הומר כבר בעבר");
    expectFileChoice(inHome("other"));
    prompts.expect("הקובץ הומר בהצלחה");
    files.run("convert");
    EXPECT_THAT(started(1), ElementsAre("Pekova 0 2 normal @" + inHome("other.qdlx")));
    EXPECT_EQ(readFile(inHome("shop.qdlx")), "earlier");
}

TEST_F(FileCommandsTest, AnOldFileThatAnotherHoldsIsOfferedReadOnlyAndThenToldOfAsInUse)
{
    TestLedger("shop.qdl").exec("UPDATE defaults SET VersionNum = 40");
    const auto another = checkLock(inHome("shop.qdl"), LockResponse::Silent, prompts).lock;
    expectFileChoice(inHome("shop.qdl"));
    prompts.expectChoice(getComputerName(), "פתח לקריאה בלבד");
    prompts.expect("הקובץ: \nshop\nנמצא בשימוש , יש לסגור את הקובץ ולוודא שהוא פתוח לקריאה וכתיבה");
    files.run("convert");
    EXPECT_EQ(prompts.lastIcon(), Message::Icon::Warning);
    EXPECT_FALSE(QFile::exists(inHome("shop.qdlx")));
}

TEST_F(FileCommandsTest, AFileOfANewerProgramIsNotReportedAsConverted)
{
    TestLedger("next.qdl").exec("UPDATE defaults SET VersionNum = 42");
    expectFileChoice(inHome("next.qdl"));
    prompts.expect("קובץ זה נוצר בגרסא מעודכנת יותר");
    files.run("convert");
    EXPECT_EQ(prompts.lastIcon(), Message::Icon::Warning);
    EXPECT_THAT(started(0), ElementsAre());
}

TEST_F(FileCommandsTest, AFileTooOldToConvertIsWarnedOfAndThenToldOfAsInUse)
{
    TestLedger("ancient.qdl").exec("UPDATE defaults SET VersionNum = 22");
    expectFileChoice(inHome("ancient.qdl"));
    std::vector<Message::Icon> icons;
    const auto noteIcon = [&] { icons.push_back(prompts.lastIcon()); };
    prompts.expect("גרסת הקובץ שברשותך ישנה מידי, יש לבצע המרה לקובץ בתוכנה הישנה", Answer::Ok, noteIcon);
    prompts.expect("הקובץ: \nancient\nנמצא בשימוש , יש לסגור את הקובץ ולוודא שהוא פתוח לקריאה וכתיבה", Answer::Ok,
                   noteIcon);
    files.run("convert");
    EXPECT_THAT(icons, ElementsAre(Message::Icon::Warning, Message::Icon::Warning));
    EXPECT_THAT(started(0), ElementsAre());
}

TEST_F(FileCommandsTest, AScenarioNeedsANameBeforeAnythingIsDiscarded)
{
    prompts.expect("האם לשמור את השינויים גם בקובץ הנוכחי?", Answer::No);
    expectFileChoice({});
    EXPECT_FALSE(files.askToClose("newscenario"));

    prompts.expect("האם לשמור את השינויים גם בקובץ הנוכחי?", Answer::No);
    expectFileChoice(inHome("plan"));
    const CloseRequest request = files.askToClose("newscenario").value();
    EXPECT_TRUE(request.discardChanges);
    EXPECT_EQ(request.scenarioPath, inHome("plan.qdlx"));
    EXPECT_EQ(loadRecentFiles(settings).first(), inHome("plan.qdlx"));
}

TEST_F(FileCommandsTest, TheFileMenuOffersWhatItsWindowCanDo)
{
    QWidget main;
    main.resize(700, 640);
    FileMenuPanel menu(services, &main);
    QStringList commands;
    QObject::connect(&menu, &PageView::clicked, [&](const QString& id) { commands << id; });
    showWindow(main);
    pushRecentFile(settings, inHome("חנות.qdlx"));

    menu.toggle(FileMenuHost::WritableFile, main.rect());
    waitForPage(menu);
    screenshot(main, "file-menu");
    // A narrow column at the right edge, from the top of the area to its bottom.
    EXPECT_EQ(menu.geometry(), QRect(700 - 204, 0, 204, 640));
    clickCommand(menu, "exitwithoutsaving");
    EXPECT_THAT(commands, ElementsAre("exitwithoutsaving"));
    EXPECT_FALSE(menu.isVisible());

    menu.toggle(FileMenuHost::ReadOnlyFile, main.rect());
    EXPECT_THAT(pageTexts(menu, "#exitwithoutsaving, .pekovafilename"), ElementsAre("חנות"));
    click(main);
    menu.toggle(FileMenuHost::ReadOnlyFile, main.rect());
    EXPECT_FALSE(menu.isVisible());

    menu.open(FileMenuHost::MergedFull, main.rect());
    EXPECT_THAT(pageTexts(menu, "[data-click]"), ElementsAre("הדפס", "סגור פקובה"));
}

TEST_F(FileCommandsTest, OptionsAreStoredOnlyWhenConfirmed)
{
    for (const QString button : {"cmdCancel", "cmdOk"}) {
        EXPECT_FALSE(settings.find("misc", "mustBkp"));
        expectDialog("frmConfiguration", [&](QWidget& dialog) {
            chooseItem(dialog, "cmbLanguage", "אנגלית");
            click(dialog, "chkMustBkp");
            screenshot(dialog, "options");
            click(dialog, button);
        });
        showConfigurationDialog(nullptr, services);
    }
    EXPECT_EQ(
        settings.entries("misc"),
        (IniFile::Entries{
            {"PekovaLanguage", "אנגלית"}, {"usePekovaLoaderForExcel", "0"}, {"mustBkp", "1"}, {"autoComplete", "1"}}));
}

TEST_F(FileCommandsTest, TheDemonstrationLedgerLiesAroundTodayAndIsFullyClassified)
{
    createDemoLedger(inHome("demo.qdlx"), day("01/01/2020"));
    createDemoLedger(inHome("demo.qdlx"), clock.today());
    const auto inUse = OpenFile::open(inHome("demo.qdlx"), prompts, {.mode = OpenFile::Mode::WriteOrAsk});
    createDemoLedger(inHome("demo.qdlx"), day("01/01/2030"));
    const DataFile demo(inHome("demo.qdlx"), DataFile::Access::ReadOnly);
    EXPECT_THAT(
        rowsOf(demo, "SELECT min(date), max(date), sum(TypeNum IN (100001, 500001) AND zee IS NULL) FROM pekova"),
        ElementsAre("2025-09-30|2026-05-28|0"));
}

} // namespace
} // namespace pekova::test
