#pragma once

#include "platform/Literals.h"

#include <QSize>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace pekova {

enum class Answer { Ok, Cancel, Yes, No, Retry };

struct Message {
    /// None is a plain box, of text and buttons alone.
    enum class Icon { Information, Warning, Error, Question, None };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };

    QString text;
    Icon icon = Icon::Information;
    Buttons buttons = Buttons::Ok;
    /// The button that Enter presses; the first one when empty.
    std::optional<Answer> preferred;
    /// The program's usual title when empty.
    QString title;
    /// What the question answers when nobody is there, as when the program is ended from outside: the answer that
    /// keeps the user's work. What closing it answers, when empty.
    std::optional<Answer> unattended;
    /// The rare box that reads from left to right, its icon and text on the left.
    bool readsLeftToRight = false;
};

/// A question with buttons of its own.
struct Choice {
    QString text;
    QStringList buttons;
    /// The caption of a button that stands apart, for a rare or risky way out. It is counted after the others.
    QString specialButton;
    /// When set, the first button counts down from here and then presses itself.
    std::optional<int> countdownSeconds;
    QString title;
    Message::Icon icon = Message::Icon::Question;
    /// In pixels, where the caller states them: the least size of the window, and the least width of each button, in
    /// the order in which they are counted. The window grows to them; it never shrinks below what its texts need.
    QSize leastSize;
    std::vector<int> leastButtonWidths;
};

/// Says whether a typed text is the current password.
using PasswordCheck = std::function<bool(const QString& typed)>;

/// How rules speak to the user. Closing a prompt by its frame is Cancel (No, where there is no Cancel).
class Prompts {
public:
    virtual ~Prompts() = default;

    virtual Answer show(const Message& message) = 0;
    /// The index of the button that was pressed; empty when the question was closed.
    virtual std::optional<int> choose(const Choice& choice) = 0;
    /// What the user typed; empty when cancelled. With a check, a wrong text is refused and the prompt stays open with
    /// it, so that only a right one comes back.
    virtual std::optional<QString> askPassword(const QString& fileName, const PasswordCheck& isRight) = 0;
    /// False once nobody is there to answer, as when the program is ended from outside.
    virtual bool isAttended() const { return true; }

    void inform(const QString& text);
    void warn(const QString& text);
    void reportError(const QString& text);
    /// Yes and No.
    bool askYesNo(const QString& text, Answer preferred = Answer::Yes, std::optional<Answer> unattended = {});
    /// OK and Cancel.
    bool confirm(const QString& text, Answer preferred = Answer::Ok);
};

/// Runs a command, and shows the user what it throws, in the failure's tone. False when it threw.
bool guarded(Prompts& prompts, const std::function<void()>& command);
/// Runs a command, and gives what it throws as the user is to be told it; empty when it did not throw.
std::optional<QString> failureOf(const std::function<void()>& command);

} // namespace pekova
