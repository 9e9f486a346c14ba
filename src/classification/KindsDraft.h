#pragma once

#include "classification/ListDraft.h"

namespace pekova {

/// The kinds while they are edited. They come in pairs, which are added and removed only at the end.
class KindsDraft : public ListDraft {
public:
    /// Gives the row of its income kind.
    int addPair();

    QString codeOf(Side side, const ListEntry& entry) const override;
    Refusal renameRefusal(int row) const override;
    /// Removes both kinds of the row.
    Refusal remove(Side side, int row, const DataFile& file) override;

private:
    void fill(const Classification& lists) override;
    void writeRows(DataFile& file) const override;
};

} // namespace pekova
