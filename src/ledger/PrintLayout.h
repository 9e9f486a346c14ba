#pragma once

#include "ledger/PrintColumns.h"
#include "printing/PageSetup.h"

#include <map>

namespace pekova {

/// How the printed columns of a ledger share the paper.
struct PrintLayout {
    /// In twips. The link column's place holds the line's colour mark.
    std::map<LedgerColumn, int> widths;
    bool isPortrait = true;
    /// The columns were squeezed, so the text is smaller.
    bool isTooWide = false;

    static PrintLayout of(const ColumnSet& columns, Paper paper);
};

} // namespace pekova
