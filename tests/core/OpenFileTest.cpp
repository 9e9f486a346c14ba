#include "core/OpenFile.h"

#include "core/FileLock.h"
#include "core/Maintenance.h"
#include "core/Password.h"
#include "core/Schema.h"
#include "core/Template.h"
#include "platform/Folders.h"
#include "platform/Marker.h"
#include "platform/TextFile.h"
#include "platform/Trace.h"
#include "support/TestLedger.h"
#include "support/Windows.h"
#include "widgets/PasswordDialogs.h"
#include "widgets/WindowPrompts.h"

namespace pekova::test {
namespace {

using enum OpenFile::Mode;

class OpenFileTest : public ServicesTest {
protected:
    /// Opening must end in a message with the text, and leave no trace.
    void expectRefusal(const QString& path, const QString& text)
    {
        const QByteArray before = readFile(path);
        const QStringList files = QDir::home().entryList(QDir::Files | QDir::Hidden);
        for (const auto mode : {WriteOrAsk, Read}) {
            prompts.expect(text);
            EXPECT_FALSE(guarded(prompts, [&] { OpenFile::open(path, prompts, {.mode = mode, .compacts = true}); }));
        }
        EXPECT_EQ(readFile(path), before);
        EXPECT_EQ(QDir::home().entryList(QDir::Files | QDir::Hidden), files);
    }

    TestLedger ledger;
};

TEST_F(OpenFileTest, OneWriterAtATimeUntilItCloses)
{
    auto first = OpenFile::open(ledger.path(), prompts, {.mode = WriteOrAsk});
    EXPECT_TRUE(first->isWritable());
    EXPECT_TRUE(Marker::exists(openFileCaption(ledger.path())));
    EXPECT_FALSE(OpenFile::open(ledger.path(), prompts, {.mode = WriteIfFree})->isWritable());
    EXPECT_TRUE(OpenFile::open(ledger.path(), prompts, {.mode = WriteUnlocked})->isWritable());
    prompts.expect("כבר פתוח לכתיבה");
    EXPECT_EQ(OpenFile::open(ledger.path(), prompts, {.mode = WriteOrRefuse}), nullptr);

    first.reset();
    EXPECT_FALSE(QFile::exists(inHome("bank lock.txt")));
    EXPECT_TRUE(OpenFile::open(ledger.path(), prompts, {.mode = WriteOrRefuse})->isWritable());
}

TEST_F(OpenFileTest, TakingTheLockRemovesWhatACrashLeftOfTheFilesScratchCopiesOnly)
{
    const QStringList stale{".bank.qdlx.pekova-1", ".bank.qdlx.pekova-1-journal", ".bank lock.txt.pekova-4"};
    const QStringList others{".pekova-2", ".other.qdlx.pekova-3", ".bank.qdlx.pekova"};
    for (const QString& name : stale + others)
        replaceFile(inHome(name), "copy");
    const auto reader = OpenFile::open(ledger.path(), prompts, {.mode = Read});
    EXPECT_TRUE(QFile::exists(inHome(stale[0])));

    const auto writer = OpenFile::open(ledger.path(), prompts, {.mode = WriteOrAsk});
    for (const QString& name : stale)
        EXPECT_FALSE(QFile::exists(inHome(name))) << name.toStdString();
    for (const QString& name : others)
        EXPECT_TRUE(QFile::exists(inHome(name))) << name.toStdString();
}

TEST_F(OpenFileTest, TakingTheLockRemovesTheSuperJournalsThatNoJournalNamesAnyMore)
{
    // The first is named by no journal, the second by a journal that still has to be rolled back.
    replaceFile(inHome("stale.qdlx-journal"), "journal");
    replaceFile(inHome("other.qdlx-journal"), "journal " + QFile::encodeName(inHome("bank.qdlx-mj2")));
    for (const char* name : {"bank.qdlx-mj1", "bank.qdlx-mj2"})
        replaceFile(inHome(name), (inHome("stale.qdlx-journal") + u'\0' + inHome("other.qdlx-journal") + u'\0' +
                                   inHome("gone.qdlx-journal") + u'\0')
                                      .toUtf8());
    const auto writer = OpenFile::open(ledger.path(), prompts, {.mode = WriteOrAsk});
    EXPECT_FALSE(QFile::exists(inHome("bank.qdlx-mj1")));
    EXPECT_TRUE(QFile::exists(inHome("bank.qdlx-mj2")));
}

TEST_F(OpenFileTest, ALockThatCannotBeWrittenMeansReadOnly)
{
    QDir().mkdir(inHome("bank lock.txt"));
    prompts.expect("ייפתח לקריאה בלבד");
    EXPECT_FALSE(OpenFile::open(ledger.path(), prompts, {.mode = WriteOrAsk})->isWritable());
}

TEST_F(OpenFileTest, BadFilesAreRefusedAndLeftAsTheyWere)
{
    prompts.expect("הקובץ לא נמצא");
    guarded(prompts, [&] { OpenFile::open(inHome("absent.qdlx"), prompts, {.mode = WriteOrAsk}); });

    const QByteArray good = readFile(ledger.path());
    for (const QByteArray& content : {QByteArray(), QByteArray(5000, 'x'), good.first(8192), good.chopped(100)}) {
        replaceFile(inHome("bad.qdlx"), content);
        expectRefusal(inHome("bad.qdlx"), "הקובץ פגום");
        // The reason is the user's own language; SQLite's English words go to the trace log.
        EXPECT_EQ(prompts.lastText().section(u'\n', 1), shownPath(inHome("bad.qdlx")));
    }
    replaceFile(inHome("bad.qdlx"), QByteArray(5000, 'x'));
    openLogFile({});
    expectRefusal(inHome("bad.qdlx"), "הקובץ פגום");
    closeLogFile();
    const QString log = decodeText(readFile(folders::logs() + "/PekovaLog__1.txt"));
    EXPECT_TRUE(log.contains("file is not a database")) << log.toStdString();
    DataFile(inHome("foreign.qdlx"), DataFile::Access::Create).exec("CREATE TABLE songs (name)");
    expectRefusal(inHome("foreign.qdlx"), "שאינו קובץ נתונים");
    // Not a file of version 0, which would be sent to be converted by an older program.
    TestLedger(u"nodefaults.qdlx"_s).exec("DELETE FROM defaults");
    expectRefusal(inHome("nodefaults.qdlx"), "שאינו קובץ נתונים");

    for (const auto& [version, text] : {std::pair{22, "ישנה מידי"}, {23, "ישנה מידי"}, {42, "מעודכנת יותר"}}) {
        setFileDefault(ledger, "VersionNum", version);
        expectRefusal(ledger.path(), text);
    }
    EXPECT_NE(OpenFile::open(ledger.path(), prompts, {.acceptsNewer = true}), nullptr);
}

TEST_F(OpenFileTest, APasswordSetInTheDialogIsAskedAtTheNextOpeningAndIsNotInTheFile)
{
    setFileDefault(ledger, "Password", "old plain password");
    expectDialog("frmPassword", [](QWidget& dialog) {
        EXPECT_EQ(textOf(dialog, "lblNewPassoword"), "סיסמא חדשה :");
        fill(dialog, "txtCurrentPassword", "old plain password");
        fill(dialog, "txtNewPassword", "it's סוד ");
        fill(dialog, "txtNewPasswordRepeat", "it's סוד ");
        press(dialog, Qt::Key_Return);
    });
    const auto isCurrent = [&](const QString& typed) { return passwordMatches(readFilePassword(ledger), typed); };
    setFilePassword(ledger, askNewPassword(nullptr, prompts, isCurrent).value());
    EXPECT_FALSE(readFile(ledger.path()).contains("it's"));
    EXPECT_FALSE(readFile(ledger.path()).contains("plain password"));

    const OpenFile::Options options{.mode = WriteOrAsk, .asksPassword = true};
    for (const QString& wrong : {u"it's סוד"_s, readFilePassword(ledger)}) {
        prompts.expectPassword(wrong);
        prompts.expect("הסיסמה שגויה");
    }
    prompts.expectPassword(std::nullopt);
    EXPECT_EQ(OpenFile::open(ledger.path(), prompts, options), nullptr);
    EXPECT_TRUE(prompts.lastReadsLeftToRight()) << "The box of a wrong password reads from left to right";

    WindowPrompts windows;
    expectDialog("frmExistingPassword", [](QWidget& dialog) { type(dialog, "it's סוד \n"); });
    EXPECT_NE(OpenFile::open(ledger.path(), windows, options), nullptr);

    setFilePassword(ledger, "");
    EXPECT_NE(OpenFile::open(ledger.path(), prompts, options), nullptr);
}

TEST_F(OpenFileTest, CompactionGivesSpaceBackAndKeepsIdsFromBeingReused)
{
    for (int line = 0; line < 50; ++line)
        ledger.add("01/01/2026", 10, QString(2000, u'x'));
    ledger.exec("DELETE FROM pekova WHERE id > 1");
    const qint64 before = QFileInfo(ledger.path()).size();
    // What an interrupted compaction left beside the file goes with the next one, and only then.
    replaceFile(ledger.path() + "1", "stale copy");
    OpenFile::open(ledger.path(), prompts, {.mode = Read, .compacts = true});
    OpenFile::open(ledger.path(), prompts, {.mode = WriteOrAsk});
    EXPECT_TRUE(QFile::exists(ledger.path() + "1"));

    OpenFile::open(ledger.path(), prompts, {.mode = WriteOrAsk, .compacts = true});
    EXPECT_LT(QFileInfo(ledger.path()).size(), before);
    EXPECT_FALSE(QFile::exists(ledger.path() + "1"));
    EXPECT_EQ(ledger.add("02/01/2026", 10), 51);
}

TEST_F(OpenFileTest, ACompactionHeldUpByAnotherReaderFailsAtOnceAndTheFileOpensAsItIs)
{
    for (int line = 0; line < 50; ++line)
        ledger.add("01/01/2026", 10, QString(2000, u'x'));
    ledger.exec("DELETE FROM pekova WHERE id > 1");
    const qint64 before = QFileInfo(ledger.path()).size();
    // Another process in the middle of a reading.
    ledger.exec("BEGIN");
    EXPECT_EQ(ledger.rows("SELECT count(*) FROM pekova"), QStringList{"1"});
    prompts.expect("הדחיסה לא הצליחה");
    prompts.expect("תהליך תיקון ודחיסה נכשל");
    QElapsedTimer timer;
    timer.start();
    EXPECT_NE(OpenFile::open(ledger.path(), prompts, {.mode = WriteOrAsk, .compacts = true}), nullptr);
    // The opening does not wait for the reader to finish.
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(QFileInfo(ledger.path()).size(), before);
    ledger.exec("COMMIT");
}

TEST_F(OpenFileTest, ALedgerTableCopiedWithoutItsKeyGetsItBackWithEveryLine)
{
    for (const char* detail : {"a", "b", "c"})
        ledger.add("01/01/2026", 10, detail);
    ledger.add({.date = "01/01/2026", .amount = 1, .detail = "h", .table = "pekovaH"});
    // As a copy made by another program leaves it: no key, an id twice, a line without one, a column of its own.
    for (const char* table : {"pekova", "pekovaH"}) {
        ledger.exec(u"CREATE TABLE copied AS SELECT *, 'x' AS note FROM %1"_s.arg(table));
        ledger.exec(u"DROP TABLE %1"_s.arg(table));
        ledger.exec(u"ALTER TABLE copied RENAME TO %1"_s.arg(table));
    }
    ledger.exec("INSERT INTO pekova (id, kind, detail, [in]) VALUES (2, '+0', 'b again', 5), (NULL, '+0', 'd', 6)");
    ledger.exec("INSERT INTO pekovaH (id, kind, detail, [in]) VALUES (1, '+0', 'h again', 7)");
    // Once for each table that had an id twice, also where only a copy of the file is mended.
    const auto expectMessages = [this] {
        for (int table = 0; table < 2; ++table)
            prompts.expect("נמצאו בקובץ שורות עם מפתחות זהים , מערכת הפקובה תתקן את המפתחות הכפולים בשורות");
    };
    const QByteArray before = readFile(ledger.path());
    expectMessages();
    EXPECT_EQ(rowsOf(OpenFile::open(ledger.path(), prompts, {.mode = Read})->file(),
                     "SELECT count(DISTINCT id), count(*) FROM pekova"),
              QStringList{"5|5"});
    EXPECT_EQ(readFile(ledger.path()), before);

    expectMessages();
    OpenFile::open(ledger.path(), prompts, {.mode = WriteOrAsk});
    EXPECT_THAT(ledger.rows("SELECT id, detail, [in], note FROM pekova ORDER BY id"),
                testing::ElementsAre("1|a|10|x", "2|b|10|x", "3|c|10|x", "4|b again|5|", "5|d|6|"));
    EXPECT_THAT(ledger.rows("SELECT id, detail, note FROM pekovaH ORDER BY id"),
                testing::ElementsAre("1|h|x", "2|h again|"));
    EXPECT_FALSE(ledger.hasTable("tempTable"));
    ledger.exec("DELETE FROM pekova WHERE id = 5");
    EXPECT_EQ(ledger.add("02/01/2026", 10), 6);
    EXPECT_EQ(ledger.value<QString>("SELECT detail FROM pekova WHERE detail = 'A'"), "a");

    // Once mended, the file opens without a word.
    OpenFile::open(ledger.path(), prompts, {.mode = WriteOrAsk});
}

TEST_F(OpenFileTest, AnOlderFileThatCannotBeWrittenIsRefusedAsInUseWhereOnlyAWriterMayUpgradeIt)
{
    setFileDefault(ledger, "VersionNum", 40);
    const QByteArray before = readFile(ledger.path());
    auto another = checkLock(ledger.path(), LockResponse::Silent, prompts).lock;
    for (const auto mode : {Read, WriteIfFree}) {
        prompts.expect("הקובץ: \nbank\nנמצא בשימוש , יש לסגור את הקובץ ולוודא שהוא פתוח לקריאה וכתיבה");
        EXPECT_EQ(OpenFile::open(ledger.path(), prompts, {.mode = mode, .upgradesOnlyWhenWritten = true}), nullptr);
        // Elsewhere it is read through an upgraded copy of its own.
        const auto reader = OpenFile::open(ledger.path(), prompts, {.mode = mode});
        EXPECT_FALSE(reader->isWritable());
        EXPECT_EQ(getFileVersionNum(reader->file()), currentSchemaVersion);
    }
    EXPECT_EQ(readFile(ledger.path()), before);

    another.reset();
    const auto writer = OpenFile::open(ledger.path(), prompts, {.mode = WriteIfFree, .upgradesOnlyWhenWritten = true});
    EXPECT_TRUE(writer->isWritable());
    EXPECT_EQ(getFileVersionNum(writer->file()), currentSchemaVersion);
}

TEST_F(OpenFileTest, TheTemplateIsGeneratedOnceWithItsResetLine)
{
    templatePath(day("15/01/2026"));
    const auto opened = OpenFile::open(templatePath(day("20/01/2026")), prompts, {});
    EXPECT_EQ(rowsOf(opened->file(), "SELECT date, detail, zee, TypeName FROM pekova JOIN types USING (TypeNum)"),
              QStringList{"2026-01-15|יתרה התחלתית|ZZZZZZZZZZ|הכנסות לא מוגדר"});
    EXPECT_EQ(rowsOf(opened->file(), "SELECT TypeName, CategoryNum, InOut FROM types JOIN typesCategories "
                                     "USING (CategoryNum) WHERE TypeNum = 100001"),
              QStringList{"הוצאות לא מוגדר|100000|2"});
    EXPECT_EQ(opened->file().value<int>("SELECT count(DISTINCT id) FROM category"), 18);
}

} // namespace
} // namespace pekova::test
