#pragma once

#include <QTableWidget>

namespace pekova {

/// A list under column titles, of which one whole row is chosen. One column takes the width that the others leave.
QTableWidget* makeRowTable(const QString& name, const QStringList& titles, int wideColumn);

} // namespace pekova
