#include "core/Prompts.h"

#include "platform/Failure.h"

namespace pekova {

void Prompts::inform(const QString& text)
{
    show({text, Message::Icon::Information});
}

void Prompts::warn(const QString& text)
{
    show({text, Message::Icon::Warning});
}

void Prompts::reportError(const QString& text)
{
    show({text, Message::Icon::Error});
}

bool Prompts::askYesNo(const QString& text, Answer preferred)
{
    return show({text, Message::Icon::Question, Message::Buttons::YesNo, preferred}) == Answer::Yes;
}

bool Prompts::confirm(const QString& text, Answer preferred)
{
    return show({text, Message::Icon::Question, Message::Buttons::OkCancel, preferred}) == Answer::Ok;
}

bool guarded(Prompts& prompts, const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const Failure& failure) {
        prompts.reportError(failure.message());
    } catch (const std::exception& error) {
        prompts.reportError(u"הפעולה נכשלה:\n%1"_s.arg(QString::fromUtf8(error.what())));
    }
    return false;
}

} // namespace pekova
