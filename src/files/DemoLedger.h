#pragma once

#include <QDate>
#include <QString>

namespace pekova {

/// Writes, in place of any earlier one, the ledger of a small shop from three months before today to four after it.
/// One that is open in a window is left as it is.
void createDemoLedger(const QString& path, QDate today);

} // namespace pekova
