#pragma once

#include "widgets/Fields.h"

class QTableView;

namespace pekova {

/// Makes the table a read-only list in which one whole row is chosen.
void showAsRowList(QTableView& table);

} // namespace pekova
