#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace pekova {

class Prompts;

/// Says whether a typed text is the current password.
using PasswordCheck = std::function<bool(const QString& typed)>;

/// Asks for the password of a file or group; the caller judges what was typed. Empty when cancelled.
std::optional<QString> askExistingPassword(QWidget* parent, const QString& fileName);

/// Asks for the current password and, twice, for a new one. `isCurrent` is empty when there is no password now.
/// Gives the new password, where the empty text means none; nothing when cancelled.
std::optional<QString> askNewPassword(QWidget* parent, Prompts& prompts, const PasswordCheck& isCurrent);

} // namespace pekova
