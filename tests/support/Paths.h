#pragma once

#include <QString>

namespace pekova::test {

/// A path in the running test's own home folder.
QString inHome(const QString& name);
/// The path of Pekova, Trovix or pekovaDat as they were just built.
QString programPath(const QString& name);
/// A path in the build folder, which every test program of one build shares.
QString buildPath(const QString& name);

/// Whether the sample files, which lie beside the checkout or where PEKOVA_SAMPLES says, are there. A test that needs
/// them skips otherwise.
bool haveSamples();
/// Copies a sample file into the home folder and gives the path of the writable copy.
QString copySample(const QString& name);

} // namespace pekova::test
