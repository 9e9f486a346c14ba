#pragma once

#include "core/Prompts.h"

#include <QString>

#include <optional>

class QWidget;

namespace pekova {

/// Asks for the password of a file or group. Without a check the caller judges what was typed; with one, a wrong
/// password is told so and the box stays open with it. Empty when cancelled.
std::optional<QString> askExistingPassword(QWidget* parent, Prompts& prompts, const QString& fileName,
                                           const PasswordCheck& isRight);

/// Asks for the current password and, twice, for a new one. `isCurrent` is empty when there is no password now.
/// Gives the new password, where the empty text means none; nothing when cancelled.
std::optional<QString> askNewPassword(QWidget* parent, Prompts& prompts, const PasswordCheck& isCurrent);

} // namespace pekova
