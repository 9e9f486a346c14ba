#pragma once

#include "core/Dates.h"
#include "core/Services.h"
#include "support/Paths.h"

#include <gmock/gmock.h>

#include <deque>
#include <functional>

QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(QDate date, std::ostream* out);
QT_END_NAMESPACE

namespace pekova::test {

/// The date of a text such as "31/03/2026".
QDate day(const QString& text);

class SetClock : public Clock {
public:
    QDateTime now() const override { return now_; }
    void set(const QString& date, QTime time = QTime(10, 30)) { now_ = QDateTime(day(date), time); }

private:
    QDateTime now_{QDate(2026, 1, 15), QTime(10, 30)};
};

/// Answers the prompts that a test expects, in order. Any other prompt fails the test, as does one that never came.
class ScriptedPrompts : public Prompts {
public:
    ~ScriptedPrompts() override;

    /// Expects a message that contains the text, and may look at the windows while it is shown.
    void expect(const QString& text, Answer answer = Answer::Ok, std::function<void()> whileShown = {});
    /// Expects a message that contains the text, and gives the answer that it takes when nobody is there.
    void expectUnattended(const QString& text);
    /// Expects a question that contains the text, and presses the button with that caption (none: closes it).
    void expectChoice(const QString& text, const std::optional<QString>& button);
    void expectPassword(const std::optional<QString>& typed, std::function<void()> whileShown = {});

    /// The whole text of the latest prompt.
    const QString& lastText() const { return lastText_; }
    /// The title of the latest message; empty for the program's usual one.
    const QString& lastTitle() const { return lastTitle_; }
    /// Whether the latest message reads from left to right.
    bool lastReadsLeftToRight() const { return lastReadsLeftToRight_; }
    Message::Icon lastIcon() const { return lastIcon_; }

    Answer show(const Message& message) override;
    std::optional<int> choose(const Choice& choice) override;
    std::optional<QString> askPassword(const QString& fileName, const PasswordCheck& isRight) override;

private:
    enum class Form { Message, Choice, Password };
    struct Expected {
        Form form;
        QString text;
        Answer answer = Answer::Ok;
        std::optional<QString> reply;
        bool isUnattended = false;
        std::function<void()> whileShown;
    };

    std::optional<Expected> take(Form form, const QString& text);

    std::deque<Expected> expected_;
    QString lastText_;
    QString lastTitle_;
    bool lastReadsLeftToRight_ = false;
    Message::Icon lastIcon_ = Message::Icon::Information;
};

/// The base of most fixtures: scripted prompts, a set clock and fresh settings.
class ServicesTest : public testing::Test {
protected:
    ScriptedPrompts prompts;
    SetClock clock;
    Settings settings;
    Services services{prompts, clock, settings};
};

} // namespace pekova::test
