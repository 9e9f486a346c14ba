#pragma once

#include "widgets/Fields.h"

class QTableView;

namespace pekova {

/// Makes the table a read-only list in which one whole row is chosen.
void showAsRowList(QTableView& table);

/// A named label for texts of any length, such as paths and command lines.
QLabel* wrappingLabel(const QString& name, const QString& text = {}, const char* look = nullptr);

} // namespace pekova
