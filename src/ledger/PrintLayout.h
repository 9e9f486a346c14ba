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

    /// The unprinted width is that of a column that the paper counts without printing it. The details, which always
    /// print, share the room left over with the type only where the user's choice holds them both.
    static PrintLayout of(const ColumnSet& columns, Paper paper, int unprintedWidth = 0, bool isDetailsChosen = true);
};

} // namespace pekova
