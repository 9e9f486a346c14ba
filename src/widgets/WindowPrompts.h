#pragma once

#include "core/Prompts.h"

#include <functional>
#include <vector>

namespace pekova {

/// The prompts that users see: modal dialogs (frmMessage, frmUniversalDialog, frmExistingPassword) over the window
/// that is in front.
class WindowPrompts : public Prompts {
public:
    explicit WindowPrompts(QString usualTitle = u"פקובה מזומנים - הודעת מערכת"_s);

    Answer show(const Message& message) override;
    std::optional<int> choose(const Choice& choice) override;
    std::optional<QString> askPassword(const QString& fileName) override;

    /// From now on nobody answers: every prompt, those that are open included, takes its unattended answer, and a
    /// choice or a password is cancelled.
    void leaveUnattended();

private:
    QString titleOr(const QString& title) const { return title.isEmpty() ? usualTitle_ : title; }

    QString usualTitle_;
    bool isUnattended_ = false;
    /// How each prompt that is open now is answered in the user's absence, the innermost last.
    std::vector<std::function<void()>> absentAnswers_;
};

} // namespace pekova
