#pragma once

#include "core/Prompts.h"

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

    QString usualTitle_;
};

} // namespace pekova
