#pragma once

#include "core/Prompts.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace pekova {

/// The prompts that users see: modal dialogs (frmMessage, frmUniversalDialog, frmExistingPassword) over the window
/// that is in front.
class WindowPrompts : public Prompts {
public:
    explicit WindowPrompts(QString usualTitle = u"פקובה מזומנים - הודעת מערכת"_s);

    Answer show(const Message& message) override;
    std::optional<int> choose(const Choice& choice) override;
    std::optional<QString> askPassword(const QString& fileName) override;

private:
    QString titleOr(const QString& title) const { return title.isEmpty() ? usualTitle_ : title; }
    QWidget* frontWindow() const;

    QString usualTitle_;
    /// Between a dialog or menu that closed and the window that gets the focus back, no window is active; a prompt
    /// then still opens over the window that the user was working in. The last active ones, the latest last.
    QList<QPointer<QWidget>> lastActive_;
    QObject tracking_;
};

} // namespace pekova
