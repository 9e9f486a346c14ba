#include "core/FileLock.h"

#include "core/OpenFile.h"
#include "platform/FileHold.h"
#include "platform/Folders.h"
#include "platform/Marker.h"
#include "support/TestLedger.h"

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pekova::test {
namespace {

class FileLockTest : public ServicesTest {
protected:
    LockAttempt check(LockResponse response) { return checkLock(path, response, prompts); }
    QString holder() const { return lockFile.value("misc", "userName"); }
    void writeLockOf(const QString& user, const QString& computer)
    {
        lockFile.setValues("misc", {{"userName", user}, {"computerName", computer}, {"dateAndTime", "01/01/2026"}});
    }
    /// A writer that lives elsewhere, and holds the lock file as a network file system shows it.
    std::unique_ptr<QFile> liveLockOf(const QString& user, const QString& computer)
    {
        writeLockOf(user, computer);
        auto held = std::make_unique<QFile>(lockFile.path());
        EXPECT_TRUE(held->open(QIODevice::ReadWrite) && fileHold::take(held->handle(), fileHold::Kind::Sole));
        return held;
    }

    /// Lets processes, each with a runtime folder of its own as in another session or on a cloned computer, open the
    /// file for writing at one moment, counts those that write, and kills them all while they hold it.
    int race(int processes)
    {
        int start[2];
        int answers[2];
        if (pipe(start) != 0 || pipe(answers) != 0)
            return -1;
        std::vector<pid_t> children;
        char byte = 0;
        while (std::ssize(children) < processes) {
            const QString runtime = inHome(u"run-%1"_s.arg(children.size()));
            mkdir(QFile::encodeName(runtime).constData(), 0700);
            const pid_t child = fork();
            if (child < 0)
                break;
            if (child == 0) {
                close(start[1]);
                qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
                std::ignore = read(start[0], &byte, 1);
                const auto opened = OpenFile::open(path, prompts, {.mode = OpenFile::Mode::WriteIfFree});
                byte = opened && opened->isWritable();
                std::ignore = write(answers[1], &byte, 1);
                sleep(60);
                _exit(0);
            }
            children.push_back(child);
        }
        close(start[1]);
        int writers = 0;
        for (std::size_t answered = 0; answered < children.size() && read(answers[0], &byte, 1) == 1; ++answered)
            writers += byte;
        for (const pid_t child : children) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        for (const int end : {start[0], answers[0], answers[1]})
            close(end);
        return writers;
    }

    TestLedger ledger{u"a.b.qdlx"_s};
    const QString path = ledger.path();
    IniFile lockFile{inHome("a.b lock.txt")};
};

TEST_F(FileLockTest, ExactlyOneProcessWritesAndAKilledWriterIsReplacedWithoutAQuestion)
{
    for (int round = 0; round < 30; ++round) {
        // Every other round starts from the lock that the killed writer left.
        if (round % 2 == 0)
            QFile::remove(lockFile.path());
        ASSERT_EQ(race(3), 1) << "round " << round;
    }
    EXPECT_EQ(holder(), getUserName());
    EXPECT_EQ(check(LockResponse::Ask).outcome, LockOutcome::Taken);
    EXPECT_EQ(QDir::home().entryList(QDir::Files | QDir::Hidden), QStringList{"a.b.qdlx"});
}

TEST_F(FileLockTest, TheSameUsersLiveLockIsReleasedOnlyFromAnotherSession)
{
    const LockAttempt first = check(LockResponse::Silent);
    // Here the writer's window has the file open: there is nothing to release.
    {
        const Marker open(openFileCaption(path));
        prompts.expect("לקריאה בלבד", Answer::Ok);
        EXPECT_EQ(check(LockResponse::Ask).outcome, LockOutcome::HeldByAnother);
        prompts.expect("לקריאה בלבד", Answer::Cancel);
        EXPECT_EQ(check(LockResponse::Ask).outcome, LockOutcome::Cancelled);
    }
    // A writer of the same names that this session cannot see may be a cloned computer.
    prompts.expectChoice(getComputerName(), "פתח לקריאה בלבד");
    EXPECT_EQ(check(LockResponse::Ask).outcome, LockOutcome::HeldByAnother);
    EXPECT_EQ(check(LockResponse::Silent).outcome, LockOutcome::HeldByAnother);
}

TEST_F(FileLockTest, ADeadWritersLockStaysWhileAProcessHereHasTheFileOpen)
{
    writeLockOf(getUserName(), getComputerName());
    {
        const Marker reader(openFileCaption(path));
        EXPECT_EQ(check(LockResponse::Silent).outcome, LockOutcome::HeldByAnother);
        prompts.expect("לקריאה בלבד", Answer::Ok);
        EXPECT_EQ(check(LockResponse::Ask).outcome, LockOutcome::HeldByAnother);
        prompts.expect("לקריאה בלבד", Answer::Cancel);
        EXPECT_EQ(check(LockResponse::Ask).outcome, LockOutcome::Cancelled);
    }
    writeLockOf(getUserName(), getComputerName());
    EXPECT_EQ(check(LockResponse::Tell).outcome, LockOutcome::Taken);
}

TEST_F(FileLockTest, AnotherComputersLockYieldsOnlyToAConfirmedRelease)
{
    // A network file system need not carry the hold of a writer on another computer: one that shows none may live.
    writeLockOf("office", "PC2");
    EXPECT_EQ(check(LockResponse::Silent).outcome, LockOutcome::HeldByAnother);
    writeLockOf(getUserName(), "PC2");
    prompts.expect("משתמש " + getUserName() + "\nבמחשב PC2\n");
    EXPECT_EQ(check(LockResponse::Tell).outcome, LockOutcome::HeldByAnother);
    writeLockOf("office", getComputerName());
    lockFile.setValues("other", {{"note", "of the released lock"}});
    prompts.expectChoice("office", "שחרר קובץ");
    prompts.expect("עלולה לגרום לנזקים", Answer::Ok);
    {
        const LockAttempt released = check(LockResponse::Ask);
        EXPECT_EQ(released.outcome, LockOutcome::Taken);
        EXPECT_EQ(holder(), getUserName());
        EXPECT_EQ(lockFile.value("other", "note"), "") << "A released lock is written anew";
    }

    auto writer = liveLockOf("office", "PC2");
    EXPECT_EQ(check(LockResponse::Silent).outcome, LockOutcome::HeldByAnother);
    prompts.expect("משתמש office\nבמחשב PC2\nמאז 01/01/2026");
    EXPECT_EQ(check(LockResponse::Tell).outcome, LockOutcome::HeldByAnother);
    prompts.expectChoice("PC2", "פתח לקריאה בלבד");
    EXPECT_EQ(check(LockResponse::Ask).outcome, LockOutcome::HeldByAnother);
    prompts.expectChoice("PC2", std::nullopt);
    EXPECT_EQ(check(LockResponse::Ask).outcome, LockOutcome::Cancelled);
    prompts.expectChoice("PC2", "שחרר קובץ");
    prompts.expect("עלולה לגרום לנזקים", Answer::Cancel);
    EXPECT_EQ(check(LockResponse::Ask).outcome, LockOutcome::Cancelled);
    EXPECT_EQ(holder(), "office");

    prompts.expectChoice("PC2", "שחרר קובץ");
    prompts.expect("עלולה לגרום לנזקים", Answer::Ok);
    LockAttempt taken = check(LockResponse::Ask);
    EXPECT_EQ(holder(), getUserName());

    writer = liveLockOf("office", "PC2");
    taken.lock.reset();
    EXPECT_EQ(holder(), "office") << "A lock that was taken back is not ours to remove";
}

TEST_F(FileLockTest, OnlyTheFirst254CharactersOfAValueCount)
{
    const auto writer = liveLockOf(QString(300, u'u'), QString(255, u'c'));
    prompts.expect(u"משתמש %1\nבמחשב %2\n"_s.arg(QString(254, u'u'), QString(254, u'c')));
    EXPECT_EQ(check(LockResponse::Tell).outcome, LockOutcome::HeldByAnother);
}

TEST_F(FileLockTest, ALockWithoutAUserIsNoneAndKeepsWhatElseItsFileHoldsWhileALeftLockIsWrittenAnew)
{
    lockFile.setValues("misc", {{"userName", ""}, {"note", "kept"}});
    LockAttempt attempt = check(LockResponse::Tell);
    EXPECT_EQ(attempt.outcome, LockOutcome::Taken);
    EXPECT_EQ(lockFile.value("misc", "note"), "kept");

    attempt.lock.reset();
    writeLockOf(getUserName(), getComputerName());
    lockFile.setValues("other", {{"note", "of the left lock"}});
    attempt = check(LockResponse::Tell);
    EXPECT_EQ(attempt.outcome, LockOutcome::Taken) << "Its writer here has ended";
    EXPECT_EQ(holder(), getUserName());
    EXPECT_EQ(lockFile.value("other", "note"), "");
}

} // namespace
} // namespace pekova::test
