#pragma once

#include "classification/Kind.h"
#include "ledger/LedgerColumns.h"

namespace pekova {

/// What the user last entered in each column, and the type last picked for each side: what F2 repeats.
class LastEntries {
public:
    const std::optional<QString>& text(LedgerColumn column) const { return texts_[toInt(column)]; }
    void setText(LedgerColumn column, const QString& text) { texts_[toInt(column)] = text; }
    std::optional<int> type(Side side) const { return types_[static_cast<size_t>(side)]; }
    void setType(Side side, int typeNum) { types_[static_cast<size_t>(side)] = typeNum; }
    void forgetType(Side side) { types_[static_cast<size_t>(side)].reset(); }

private:
    std::array<std::optional<QString>, ledgerColumnCount> texts_;
    std::array<std::optional<int>, 2> types_;
};

} // namespace pekova
