#pragma once

#include <QHash>
#include <QList>

namespace pekova {

/// Numbers things in the order in which they are first met.
template <typename Entry>
class Catalogue {
public:
    int indexOf(const Entry& entry)
    {
        // One look into the table, which holds the index plus one, so that a new entry is found at 0.
        int& slot = indexes_[entry];
        if (slot == 0) {
            entries_ << entry;
            slot = int(entries_.size());
        }
        return slot - 1;
    }

    const QList<Entry>& entries() const { return entries_; }

private:
    QList<Entry> entries_;
    QHash<Entry, int> indexes_;
};

} // namespace pekova
