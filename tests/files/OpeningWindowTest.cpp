#include "files/OpeningFixture.h"

#include "core/FileLock.h"
#include "core/OpenFile.h"
#include "core/RecentFiles.h"
#include "core/Template.h"
#include "platform/Folders.h"
#include "support/TestLedger.h"

#include <QApplication>
#include <QDirIterator>
#include <QProcess>

namespace pekova::test {
namespace {

using testing::ElementsAre;

TEST_F(OpeningTest, AFirstStartLeadsToANewFileWithoutAMessage)
{
    launch();
    waitUntilUsable();
    screenshot(*window, "opening-first");
    expectDialog("frmNewFileWizard", [&](QWidget& wizard) {
        // The window keeps its size from stage to stage, so that its buttons stay under the pointer.
        const QSize size = wizard.size();
        screenshot(wizard, "wizard-welcome");
        type(wizard, "\nבנק:ראשי");
        screenshot(wizard, "wizard-file");
        EXPECT_EQ(wizard.size(), size);
        click(wizard, "uctlNext");
        // A stage's two paragraphs stand one under the other, each as it is written.
        EXPECT_EQ(textOf(wizard, "Text1"),
                  "בביצוע התאמת בנק אוטומטית תתחבר תוכנת \"זנדרו פקובה מזומנים\" אל הבנק שתבחר, ");
        EXPECT_TRUE(textOf(wizard, "Text3").startsWith("ותמשוך את התנועות"));
        chooseItem(wizard, "cmbBank", "לאומי");
        chooseItem(wizard, "cmbCurrency", "אירו");
        fill(wizard, "txtDays", "30\t2000\t10000");
        screenshot(wizard, "wizard-bank");
        EXPECT_EQ(wizard.size(), size);
        type(wizard, "\n\nAb1\tAb1\n");
        click(wizard, "chkBankCordination");
        EXPECT_EQ(textOf(wizard, "lbl_I_Title_details") + '|' + textOf(wizard, "Text1"),
                  "|תהליך יצירת הקובץ החדש הושלם!");
        screenshot(wizard, "wizard-finish");
        EXPECT_EQ(wizard.size(), size);
        EXPECT_EQ(wizard.minimumSize(), wizard.maximumSize());
        clickCaption(wizard, "סיום");
    });
    command("new");

    const QString path = inHome("Documents/Pekova/בנקראשי.qdlx");
    EXPECT_THAT(started(1), ElementsAre("Pekova 0 2 normalWithBankCordination @" + path));
    EXPECT_THAT(QFileInfo(path).dir().entryList(QDir::Files), ElementsAre("בנקראשי.qdlx"));
    prompts.expectPassword("Ab1");
    const auto opened = OpenFile::open(path, prompts, {.asksPassword = true});
    ASSERT_TRUE(opened);
    EXPECT_THAT(rowsOf(opened->file(), "SELECT iBank, Currency, NDays, credit = 2000, Password = 'Ab1' FROM defaults"),
                ElementsAre("2|אירו|30|1|0"));
    EXPECT_THAT(rowsOf(opened->file(), "SELECT credit, startDate, endDate FROM credits"),
                ElementsAre("10000|2026-01-15|2099-01-01"));
    EXPECT_THAT(rowsOf(opened->file(), "SELECT date, zee FROM pekova"), ElementsAre("2026-01-14|ZZZZZZZZZZ"));

    EXPECT_TRUE(window->isVisible());
    const MainInstance ledger([] { return true; });
    EXPECT_TRUE(waitUntil([&] { return !window->isVisible(); }));
}

TEST_F(OpeningTest, ATemplateHeldElsewhereIsOfferedReadOnlyAndThenEndsTheProgramAsInUse)
{
    const QString path = templatePath(clock.today());
    const auto another = checkLock(path, LockResponse::Silent, prompts).lock;
    prompts.expectChoice(getComputerName(), "פתח לקריאה בלבד");
    prompts.expect("הקובץ: \nempty\nנמצא בשימוש , יש לסגור את הקובץ ולוודא שהוא פתוח לקריאה וכתיבה");
    EXPECT_FALSE(isTemplateUsable(prompts, clock.today()));
    EXPECT_EQ(prompts.lastText(), "הקובץ: \nempty\nנמצא בשימוש , יש לסגור את הקובץ ולוודא שהוא פתוח לקריאה וכתיבה");
    EXPECT_EQ(prompts.lastIcon(), Message::Icon::Warning);
    EXPECT_EQ(prompts.lastTitle(), "");
}

TEST_F(OpeningTest, TheWindowEndsOnceTheRealLedgerIsUp)
{
    program = programPath("Pekova");
    launch();
    expectDialog("frmNewFileWizard", [](QWidget& wizard) { type(wizard, "\nחשבון ראשי\n\n\n\n\n"); });
    command("new");
    EXPECT_TRUE(waitUntil([&] { return !window->isVisible(); }));
    const QString lock = inHome("Documents/Pekova/חשבון ראשי lock.txt");
    EXPECT_TRUE(QFile::exists(lock));

    window.reset();
    Instance([] { return true; }).closeOthers();
    EXPECT_TRUE(waitUntil([&] { return !MainInstance::anyRuns() && !QFile::exists(lock); }));
}

TEST_F(OpeningTest, TheWizardRefusesWhatMakesNoFile)
{
    launch();
    const TestLedger existing("Documents/Pekova/old.qdlx");
    expectDialog("frmNewFileWizard", [&](QWidget& wizard) {
        const auto refused = [&](const QString& field, const QString& typed, const QString& message) {
            prompts.expect(message);
            fill(wizard, field, typed + "\n");
        };
        click(wizard, "uctlNext");
        EXPECT_EQ(textOf(wizard, "uctlNext") + '|' + textOf(wizard, "uctlBack"), "<< הבא|הקודם >>");
        refused("TxtFileName", "?*", "יש לבחור שם");
        // Only the characters that no file name may hold go; blanks are the user's.
        fill(wizard, "TxtFileName", " n:ew \n");
        EXPECT_EQ(textOf(wizard, "TxtFileName"), " new ");
        click(wizard, "uctlBack");
        fill(wizard, "TxtFileName", "old");
        prompts.expect("הקובץ קיים");
        click(wizard, "uctlNext");
        EXPECT_EQ(QApplication::focusWidget(), &child(wizard, "uctlNext"));
        refused("txtFolder", ".", "התיקייה שנבחרה שגויה");
        fill(wizard, "txtFolder", inHome("Documents/Pekova"));
        fill(wizard, "TxtFileName", "new\n");
        refused("txtDays", "9", "בין 10 ל-90");
        refused("txtDays", "91", "בין 10 ל-90");
        fill(wizard, "txtDays", "10");
        refused("txtCredit1", "x", "א' אינה תקינה");
        refused("txtCredit1", "2000\tx", "ב' אינה תקינה");
        refused("txtCredit2", "   ", "ב' אינה תקינה");
        refused("txtCredit2", "2000", "חייבת להיות יותר גדולה");
        fill(wizard, "txtCredit1", "0\n\n");
        EXPECT_EQ(textOf(wizard, "txtCredit2"), "");
        refused("txtNewPassword", "a\tA", "אינן דומות");
        click(wizard, "uctlNext");
        EXPECT_FALSE(child(wizard, "chkBankCordination").isVisible());

        replaceFile(inHome("Documents/Pekova/new.qdlx"), "made meanwhile");
        prompts.expect("הקובץ קיים");
        click(wizard, "uctlNext");
        wizard.close();
    });
    command("new");
    EXPECT_EQ(readFile(inHome("Documents/Pekova/new.qdlx")), "made meanwhile");
    EXPECT_THAT(started(0), ElementsAre());
}

TEST_F(OpeningTest, MissingFoldersLeadToTheFolderDialog)
{
    settings.setValues("misc", {{"dfltFolder", inHome("gone/")}, {"bkpFolder", inHome("lost/")}, {"mustBkp", "1"}});
    prompts.expect("תיקיית הארכיון אינה קיימת , נא להגדיר תיקייה חדשה במסך הגדרות");
    expectDialog("frmFolderConfiguration", [&](QWidget& dialog) {
        screenshot(dialog, "folders");
        fill(dialog, "txtDefaultFolder", inHome("data"));
        prompts.expect("צריכה להיות שונה");
        fill(dialog, "txtBkpFolder", inHome("data/\n"));
        prompts.expect("תיקיית ברירת המחדל אינה קיימת", Answer::Yes);
        prompts.expect("תיקיית הארכיון אינה קיימת", Answer::Yes);
        fill(dialog, "txtBkpFolder", inHome("zips\n"));
    });
    launch();
    waitUntilUsable();
    EXPECT_EQ(settings.value("misc", "dfltFolder"), inHome("data/"));
    EXPECT_EQ(settings.value("misc", "bkpFolder"), inHome("zips/"));
    EXPECT_EQ(checkFolders(settings), FolderProblem::None);
    EXPECT_EQ(settings.value("misc", "autoComplete"), "1");
    const QString backup = inHome("zips/15-01-2026 PEKOVA_BKP.zip");
    EXPECT_FALSE(QFile::exists(backup));

    // The start-up that the folders stopped does not close the window once the report that it started is up.
    command("gizbary");
    EXPECT_THAT(started(1), ElementsAre("Pekova 0 2 bankRepGizbary"));
    const MainInstance report([] { return true; });
    letEventsRun(600);
    EXPECT_TRUE(window->isVisible());

    // Once the folders are right, a check for updates goes on with the day's backup, once, and then with the close.
    prompts.expect("לא הוגדרה כתובת של שרת עדכונים.");
    command("checkupdates");
    EXPECT_TRUE(QFile::exists(backup));
    EXPECT_EQ(settings.value("SoftwareUpdate", "ShowForm"), "True");
    EXPECT_TRUE(waitUntil([&] { return !window->isVisible(); }));
}

TEST_F(OpeningTest, EveryCommandAfterANewFileStandsInAGroupOfItsOwn)
{
    launch();
    waitUntilUsable();
    // A separator reads as an empty text.
    EXPECT_THAT(pageTexts(page(), ".Filesdiv > *"),
                ElementsAre("פתח", "פקובה חדש", "", "מסך חשבונות מאוחד", "", "דוח גזברי", "", "הגדרות יבוא אוטומטי", "",
                            "הגדרות", "", "יציאה"));
}

TEST_F(OpeningTest, TheFooterHoldsTheVersionAlone)
{
    launch();
    waitUntilUsable();
    EXPECT_EQ(pageText(page(), "#infodiv2 > span"), programVersion());
}

TEST_F(OpeningTest, RecentFilesAreListedNewestFirst)
{
    launch();
    for (const QString name : {"a", "b'", "c", "d"}) {
        replaceFile(inHome(name + ".qdlx"), {});
        expectFileChoice(inHome(name + ".qdlx"));
        command("open");
    }
    launch();
    EXPECT_THAT(pageTexts(page(), ".pekovafilename"), ElementsAre("d", "c", "b`"));
    screenshot(*window, "opening-recent");

    QFile::rename(inHome("d.qdlx"), inHome("d.qdlx1"));
    command("FILE:" + inHome("d.qdlx"));
    EXPECT_EQ(started(5).last(), "Pekova 0 2 normal @" + inHome("d.qdlx"));
    EXPECT_TRUE(QFile::exists(inHome("d.qdlx")));

    QFile::remove(inHome("c.qdlx"));
    prompts.expect("הקובץ אינו קיים");
    command("FILE:" + inHome("c.qdlx"));

    command("clearfiles");
    EXPECT_THAT(pageTexts(page(), ".pekovafile"), ElementsAre());
    EXPECT_EQ(loadRecentFiles(settings).join(""), "");
}

TEST_F(OpeningTest, AReportThatDoesNotComeUpLeavesTheWindowUsable)
{
    launch();
    command("mergedpekova");
    EXPECT_THAT(started(1), ElementsAre("Pekova 0 2 bankRep"));

    QFile::remove(program);
    prompts.expect("Pekova");
    command("mergedpekova");
    // A word that no command knows is shown as it came, in a plain box.
    prompts.expect("Exit");
    waitUntilUsable();
    emit page().clicked("Exit");
    EXPECT_EQ(std::pair(prompts.lastText(), prompts.lastIcon()), std::pair(u"Exit"_s, Message::Icon::None));
    EXPECT_TRUE(prompts.lastReadsLeftToRight());
    EXPECT_TRUE(window->isVisible());
    command("exit");
    EXPECT_FALSE(window->isVisible());
}

TEST_F(OpeningTest, TheDailyImportRunsOnceADayAfterTheBackup)
{
    settings.setValues("misc", {{"mustBkp", "1"}, {"mustNorvilexOnLoad", "1"}});
    settings.setValue("programs", "Norvilex", standIn("Norvilex", "ls ~/Documents/*Backup >> ~/started; sleep 0.3"));
    // The window is usable again before the day's work begins, as the import runs.
    std::optional<bool> usableDuringImport;
    QTimer look;
    look.callOnTimeout([&] {
        if (window && QFile::exists(inHome("started")) && !usableDuringImport)
            usableDuringImport = page().isEnabled();
    });
    look.start(20);
    for (int start = 0; start < 2; ++start) {
        launch();
        waitUntilUsable();
    }
    EXPECT_THAT(started(2), ElementsAre("Norvilex run", "15-01-2026 PEKOVA_BKP.zip"));
    EXPECT_EQ(usableDuringImport, true);

    QFile::remove(inHome("Norvilex"));
    prompts.expect("לא מצליח להפעיל תוכנה ליבוא מרובה");
    command("ImportProccess");
    EXPECT_EQ(prompts.lastIcon(), Message::Icon::Error);
    EXPECT_TRUE(prompts.lastReadsLeftToRight());
}

TEST_F(OpeningTest, ExitAllClosesOtherProcessesAndDoesNotWaitForOneThatRefuses)
{
    QProcess opening;
    opening.start(programPath("Pekova"), {});
    const QDir runtime(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    ASSERT_TRUE(waitUntil([&] {
        return QDirIterator(runtime.path(), {"instance-*"}, QDir::Files, QDirIterator::Subdirectories).hasNext();
    }));

    int asked = 0;
    const MainInstance busy([&] { return ++asked == 0; });
    MainInstance self([] { return true; });
    self.closeOthers();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(self.isLast());
    EXPECT_TRUE(waitUntil([&] { return opening.state() == QProcess::NotRunning; }));
    EXPECT_EQ(opening.exitStatus(), QProcess::NormalExit);
}

} // namespace
} // namespace pekova::test
