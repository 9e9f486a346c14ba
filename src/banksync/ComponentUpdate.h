#pragma once

#include "core/Services.h"

#include <QObject>
#include <functional>

namespace pekova {

/// Brings a component of the downloader up to date from the update server, if there is one, and gives the path of the
/// one that is installed by then: empty when there is none. Only a download that the maker's key signed is installed.
/// When a server left the user without one, the user is told why. Destroying the owner ends the update.
void updateComponent(QObject* owner, Services services, const QString& component,
                     const std::function<void(const QString& program)>& finished);

} // namespace pekova
