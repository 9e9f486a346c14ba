#include "support/TestServices.h"

QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

void PrintTo(QDate date, std::ostream* out)
{
    *out << pekova::formatDate(date).toStdString();
}
QT_END_NAMESPACE

namespace pekova::test {

QDate day(const QString& text)
{
    return parseDate(text).value();
}

ScriptedPrompts::~ScriptedPrompts()
{
    for (const Expected& expected : expected_)
        ADD_FAILURE() << "This prompt never came: " << expected.text.toStdString();
}

void ScriptedPrompts::expect(const QString& text, Answer answer, std::function<void()> whileShown)
{
    expected_.push_back({.form = Form::Message, .text = text, .answer = answer, .whileShown = std::move(whileShown)});
}

void ScriptedPrompts::expectUnattended(const QString& text)
{
    expected_.push_back({.form = Form::Message, .text = text, .isUnattended = true});
}

void ScriptedPrompts::expectChoice(const QString& text, const std::optional<QString>& button)
{
    expected_.push_back({.form = Form::Choice, .text = text, .reply = button});
}

void ScriptedPrompts::expectPassword(const std::optional<QString>& typed, std::function<void()> whileShown)
{
    expected_.push_back({.form = Form::Password, .reply = typed, .whileShown = std::move(whileShown)});
}

std::optional<ScriptedPrompts::Expected> ScriptedPrompts::take(Form form, const QString& text)
{
    lastText_ = text;
    if (expected_.empty() || expected_.front().form != form || !text.contains(expected_.front().text)) {
        ADD_FAILURE() << "Unexpected prompt: " << text.toStdString();
        return {};
    }
    const Expected expected = expected_.front();
    expected_.pop_front();
    return expected;
}

Answer ScriptedPrompts::show(const Message& message)
{
    lastTitle_ = message.title;
    lastReadsLeftToRight_ = message.readsLeftToRight;
    lastIcon_ = message.icon;
    const auto expected = take(Form::Message, message.text);
    if (!expected)
        return Answer::Cancel;
    if (expected->whileShown)
        expected->whileShown();
    if (!expected->isUnattended)
        return expected->answer;
    // What closing the message answers, when it names no answer of its own.
    const bool hasCancel = message.buttons != Message::Buttons::Ok && message.buttons != Message::Buttons::YesNo;
    return message.unattended.value_or(hasCancel                                    ? Answer::Cancel
                                       : message.buttons == Message::Buttons::YesNo ? Answer::No
                                                                                    : Answer::Ok);
}

std::optional<int> ScriptedPrompts::choose(const Choice& choice)
{
    const auto expected = take(Form::Choice, choice.text);
    if (!expected || !expected->reply)
        return {};
    const auto index = (choice.buttons + QStringList{choice.specialButton}).indexOf(*expected->reply);
    EXPECT_GE(index, 0) << "No such button: " << expected->reply->toStdString();
    return index < 0 ? std::nullopt : std::optional(int(index));
}

std::optional<QString> ScriptedPrompts::askPassword(const QString& fileName, const PasswordCheck& isRight)
{
    // A prompt with a check takes the next scripted text after each wrong one, as the same box would.
    while (true) {
        const auto expected = take(Form::Password, fileName);
        if (expected && expected->whileShown)
            expected->whileShown();
        if (!expected || !expected->reply || !isRight || isRight(*expected->reply))
            return expected ? expected->reply : std::nullopt;
        warn(u"הסיסמה שגויה"_s);
    }
}

} // namespace pekova::test
