#pragma once

#include "platform/Literals.h"

#include <QStringList>

#include <optional>

namespace pekova {

struct JetConversion {
    /// The tables in which some rows shared their id, and all but the first of those got a new one.
    QStringList renumberedTables;
};

/// Copies every table of a Jet file into an empty database. A child process does it, so that a damaged file gives a
/// Failure and not a crash.
JetConversion convertJetFile(const QString& source, const QString& target);

/// Keeps the untouched bytes of a Jet file beside it, as "<name>.jet", unless a kept copy holds them already.
void keepJetOriginal(const QString& path);
/// Converts a Jet database that is not a ledger, such as the rate store, in its place. Any other file is left alone.
void convertIfJet(const QString& path);

/// The child's side: when the command line asks for a conversion, does it and gives the process's exit code.
std::optional<int> serveJetConversion(int argc, char** argv);

} // namespace pekova
