#pragma once

#include <QStringList>

#include <optional>

class QWidget;

namespace pekova {

/// Asks which of the downloaded accounts belongs to the file. Empty when the user gives up the matching.
std::optional<QString> selectAccount(QWidget* parent, const QStringList& accounts, const QString& fileDisplayName);

} // namespace pekova
