#include "core/FileLock.h"

#include "platform/Folders.h"
#include "support/TestServices.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace pekova::test {
namespace {

class FileLockTest : public ServicesTest {
protected:
    LockAttempt check(LockResponse response) { return checkLock(path, response, prompts); }
    QString holder() const { return lockFile.value("misc", "userName"); }
    void lockFromAnotherComputer()
    {
        lockFile.setValues("misc", {{"userName", "office"}, {"computerName", "PC2"}, {"dateAndTime", "01/01/2026"}});
    }

    /// Lets processes ask for the lock at one moment, counts those that got it, and kills them all while they hold it.
    int race(int processes)
    {
        int start[2];
        int answers[2];
        if (pipe(start) != 0 || pipe(answers) != 0)
            return -1;
        std::vector<pid_t> children;
        char byte = 0;
        while (std::ssize(children) < processes) {
            const pid_t child = fork();
            if (child < 0)
                break;
            if (child == 0) {
                close(start[1]);
                std::ignore = read(start[0], &byte, 1);
                const LockAttempt attempt = check(LockResponse::Silent);
                byte = attempt.outcome == LockOutcome::Taken;
                std::ignore = write(answers[1], &byte, 1);
                sleep(60);
                _exit(0);
            }
            children.push_back(child);
        }
        close(start[1]);
        int winners = 0;
        for (std::size_t answered = 0; answered < children.size() && read(answers[0], &byte, 1) == 1; ++answered)
            winners += byte;
        for (const pid_t child : children) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        for (const int end : {start[0], answers[0], answers[1]})
            close(end);
        return winners;
    }

    const QString path = inHome("a.b.qdlx");
    IniFile lockFile{inHome("a.b lock.txt")};
};

TEST_F(FileLockTest, ExactlyOneProcessGetsItAndAKilledHolderIsReplacedWithoutAQuestion)
{
    for (int round = 0; round < 60; ++round) {
        // Every other round starts from the lock that the killed holder left.
        if (round % 2 == 0)
            QFile::remove(lockFile.path());
        ASSERT_EQ(race(3), 1) << "round " << round;
    }
    EXPECT_EQ(holder(), getUserName());
    EXPECT_EQ(check(LockResponse::Ask).outcome, LockOutcome::Taken);
    EXPECT_EQ(QDir::home().entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(FileLockTest, TheSameUserCannotReleaseALiveLock)
{
    const LockAttempt first = check(LockResponse::Silent);
    prompts.expect("לקריאה בלבד", Answer::Ok);
    EXPECT_EQ(check(LockResponse::Ask).outcome, LockOutcome::HeldByAnother);
    prompts.expect("לקריאה בלבד", Answer::Cancel);
    EXPECT_EQ(check(LockResponse::Ask).outcome, LockOutcome::Cancelled);
}

TEST_F(FileLockTest, AnotherComputersLockYieldsOnlyToAConfirmedRelease)
{
    lockFromAnotherComputer();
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

    lockFromAnotherComputer();
    taken.lock.reset();
    EXPECT_EQ(holder(), "office") << "A lock that was taken back is not ours to remove";
}

TEST_F(FileLockTest, ALockWithoutAUserIsNone)
{
    lockFile.setValues("misc", {{"userName", ""}, {"note", "kept"}});
    const LockAttempt attempt = check(LockResponse::Tell);
    EXPECT_EQ(attempt.outcome, LockOutcome::Taken);
    EXPECT_EQ(lockFile.value("misc", "note"), "kept");
}

} // namespace
} // namespace pekova::test
