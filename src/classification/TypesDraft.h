#pragma once

#include "classification/ListDraft.h"

namespace pekova {

/// The categories and types while they are edited. In each half every category is followed by its types.
class TypesDraft : public ListDraft {
public:
    /// Each gives the row of the new entry; empty when there is no number left for it.
    std::optional<int> addCategory(Side side);
    /// At the end of the category that the row belongs to. A row below the half stands for its last entry.
    std::optional<int> addType(Side side, int row);

    QString codeOf(Side side, const ListEntry& entry) const override;
    Refusal renameRefusal(int row) const override;
    /// A category goes together with its types.
    Refusal remove(Side side, int row, const DataFile& file) override;

private:
    void fill(const Classification& lists) override;
    void writeRows(DataFile& file) const override;
    /// The first row after this one that holds no type.
    int endOfCategory(Side side, int row) const;
};

} // namespace pekova
