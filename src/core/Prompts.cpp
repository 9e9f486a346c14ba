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

bool Prompts::askYesNo(const QString& text, Answer preferred, std::optional<Answer> unattended)
{
    return show({text, Message::Icon::Question, Message::Buttons::YesNo, preferred, {}, unattended}) == Answer::Yes;
}

bool Prompts::confirm(const QString& text, Answer preferred)
{
    return show({text, Message::Icon::Question, Message::Buttons::OkCancel, preferred}) == Answer::Ok;
}

std::optional<QString> failureOf(const std::function<void()>& command)
{
    try {
        command();
        return {};
    } catch (const Failure& failure) {
        return failure.message();
    } catch (const std::exception& error) {
        return u"הפעולה נכשלה:\n%1"_s.arg(QString::fromUtf8(error.what()));
    }
}

bool guarded(Prompts& prompts, const std::function<void()>& command)
{
    std::optional<QString> warning;
    bool warningReadsLeftToRight = false;
    std::optional<QString> plain;
    const std::optional<QString> failure = failureOf([&] {
        try {
            command();
        } catch (const PlainFailure& fault) {
            plain = fault.message();
        } catch (const NothingToShow& nothing) {
            warning = nothing.message();
            warningReadsLeftToRight = nothing.readsLeftToRight();
        } catch (const Failure& refusal) {
            if (refusal.tone() != Failure::Tone::Warning)
                throw;
            warning = refusal.message();
        }
    });
    if (warning)
        prompts.show({.text = *warning, .icon = Message::Icon::Warning, .readsLeftToRight = warningReadsLeftToRight});
    if (plain)
        prompts.show({.text = *plain, .icon = Message::Icon::None, .title = u" "_s});
    if (failure)
        prompts.reportError(*failure);
    return !failure && !warning && !plain;
}

} // namespace pekova
