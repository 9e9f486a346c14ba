#pragma once

#include <QStringList>

namespace pekova::test {

/// Whether the office suite against which tests hold our workbooks is installed. A test that needs it skips otherwise.
bool haveOfficeSuite();

/// Converts the files with the office suite, headless, into the format in the folder, and gives its exit code.
/// One conversion runs at a time across all the test programs: the suite's very first start on a machine makes its
/// shared extension registration, and a second first start beside it aborts on the half-made state.
int convertWithOfficeSuite(const QStringList& paths, const QString& format, const QString& folder);

} // namespace pekova::test
