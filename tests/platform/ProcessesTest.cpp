#include "platform/Failure.h"
#include "platform/Loader.h"
#include "platform/Marker.h"
#include "platform/TextFile.h"
#include "support/Windows.h"

#include <fcntl.h>
#include <unistd.h>

namespace pekova::test {
namespace {

using namespace std::chrono_literals;

TEST(ChildProgramTest, ArgumentsArriveUntouchedAndEveryEndIsToldApart)
{
    EXPECT_EQ((ChildProgram{"printf", {"%s|", "a b", "$HOME; ls"}}.runAndWait().output), "a b|$HOME; ls|");
    EXPECT_EQ((ChildProgram{"sh", {"-c", "exit 3"}}.runAndWait().exitCode), 3);
    EXPECT_FALSE((ChildProgram{"sh", {"-c", "kill -9 $$"}}.runAndWait().exitCode));
    EXPECT_FALSE((ChildProgram{"sleep", {"60"}}.runAndWait(20ms).exitCode));
    EXPECT_THROW(ChildProgram{inHome("absent")}.runAndWait(), Failure);
    EXPECT_THROW(ChildProgram{inHome("absent")}.start(), Failure);

    // What the user is told of each end.
    const auto failureOf = [](const char* script) {
        return ChildProgram{"sh", {"-c", script}}.runAndWait().failure("התוכנית", ", ולכן לא בוצע");
    };
    EXPECT_EQ(failureOf("exit 0"), std::nullopt);
    EXPECT_EQ(failureOf("exit 3"), "התוכנית הסתיימה בשגיאה (קוד 3), ולכן לא בוצע");
    EXPECT_EQ(failureOf("kill -SEGV $$"), "התוכנית נעצרה לפני שסיימה, ולכן לא בוצע");
}

TEST(ChildProgramTest, ItsErrorStreamGoesToOursOrNowhereAndIsNeverKept)
{
    // Unread, the warnings of a child that finds a damaged field in each of millions filled the memory.
    for (const bool forwards : {true, false}) {
        const QString path = inHome("errors");
        const int ours = dup(STDERR_FILENO);
        const int file = open(QFile::encodeName(path), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(file, 0);
        dup2(file, STDERR_FILENO);
        ChildProgram child{"sh", {"-c", "echo answer; echo warning >&2"}};
        child.forwardsErrors = forwards;
        const auto result = child.runAndWait();
        dup2(ours, STDERR_FILENO);
        close(ours);
        close(file);
        EXPECT_EQ(result.output, "answer\n");
        EXPECT_EQ(readFile(path), forwards ? "warning\n" : "");
    }
}

TEST(MarkerTest, IsFoundWhileAnyHolderLives)
{
    auto first = std::make_unique<Marker>("open");
    EXPECT_FALSE(first->hasCompany());
    EXPECT_FALSE(Marker::exists("another"));
    {
        const Marker second("open");
        EXPECT_TRUE(first->hasCompany());
    }
    EXPECT_TRUE(Marker::exists("open"));
    first.reset();
    EXPECT_FALSE(Marker::exists("open"));
}

TEST(MailboxTest, TextsArriveInOrderUntilItIsGone)
{
    auto mailbox = std::make_unique<Mailbox>();
    const QString handle = mailbox->handle();
    QStringList texts;
    QObject::connect(mailbox.get(), &Mailbox::received, [&](const QString& text) { texts << text; });
    EXPECT_EQ(handle.size(), 8);
    EXPECT_TRUE(Mailbox::send(handle, "pekova OK"));
    EXPECT_TRUE(Mailbox::send(handle.toLower(), "שלום"));
    ASSERT_TRUE(waitUntil([&] { return texts.size() == 2; }));
    EXPECT_EQ(texts, QStringList({"pekova OK", "שלום"}));

    mailbox.reset();
    EXPECT_FALSE(Mailbox::send(handle, "closed"));
}

TEST(LoaderTest, PassesItsHandleAndReportsTheEndAfterTheAnswers)
{
    Loader loader;
    QStringList events;
    QObject::connect(&loader, &Loader::answered, [&](const QString& text) { events << text; });
    QObject::connect(&loader, &Loader::ended, [&] { events << "ended"; });
    const QString path = inHome("not a MESSAGEHANDLE");
    const ChildProgram program{"sh", {"-c", "printf %s \"$0\" > \"$1\"", "MESSAGEHANDLE", path}};
    loader.start(program);
    Mailbox::send(loader.handle(), "pekovaImport OK");
    ASSERT_TRUE(waitUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events, QStringList({"pekovaImport OK", "ended"}));
    EXPECT_EQ(QString(readFile(path)), loader.handle());
}

} // namespace
} // namespace pekova::test
