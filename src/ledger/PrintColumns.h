#pragma once

#include "ledger/LedgerColumns.h"

#include <set>

namespace pekova {

using ColumnSet = std::set<LedgerColumn>;

/// The column dialogs let the user neither hide these columns nor leave them out of a print.
bool isFixedColumn(LedgerColumn column);

/// Which of the ledger's columns are printed, and how they were chosen.
struct PrintColumns {
    enum class Source { Default, Screen, Selection };

    Source source = Source::Default;
    ColumnSet columns = defaultColumns();

    static ColumnSet defaultColumns();
    static PrintColumns load(const Settings& settings);
    void save(Settings& settings) const;
    /// The columns' keys alone, for a choice whose stored name is none of the three: it keeps that name.
    static void saveColumns(Settings& settings, const ColumnSet& columns);
    /// Whether the stored name of the choice is none of the three, nor empty.
    static bool isSourceUnknown(const Settings& settings);
    /// A user's first start writes the default choice down, so that the file shows every key there is.
    static void storeDefaultOnce(Settings& settings);
};

} // namespace pekova
