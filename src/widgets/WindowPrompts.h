#pragma once

#include "core/Prompts.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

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
    std::optional<QString> askPassword(const QString& fileName, const PasswordCheck& isRight) override;
    bool isAttended() const override { return !isUnattended_; }

    /// From now on nobody answers: every prompt, those that are open included, takes its unattended answer, and a
    /// choice or a password is cancelled.
    void leaveUnattended();

private:
    QString titleOr(const QString& title) const { return title.isEmpty() ? usualTitle_ : title; }
    QWidget* frontWindow() const;

    QString usualTitle_;
    bool isUnattended_ = false;
    /// How each prompt that is open now is answered in the user's absence, the innermost last.
    std::vector<std::function<void()>> absentAnswers_;
    /// Between a dialog or menu that closed and the window that gets the focus back, no window is active; a prompt
    /// then still opens over the window that the user was working in. The last active ones, the latest last.
    QList<QPointer<QWidget>> lastActive_;
    QObject tracking_;
};

} // namespace pekova
