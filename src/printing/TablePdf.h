#pragma once

#include "printing/PdfPages.h"
#include "printing/PrintTable.h"

namespace pekova {

/// The table's pages; one blank page when it has no rows. Empty when cancelled.
/// Nothing is ever cut: a text that its cell cannot hold, and a page that its sheet cannot hold, are made smaller.
std::optional<QByteArray> tablePdf(const PrintTable& table, const PrintProgress& progress = {});

} // namespace pekova
