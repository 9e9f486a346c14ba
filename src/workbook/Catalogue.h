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
        const auto found = indexes_.constFind(entry);
        if (found != indexes_.cend())
            return *found;
        entries_ << entry;
        return indexes_[entry] = int(entries_.size()) - 1;
    }

    const QList<Entry>& entries() const { return entries_; }

private:
    QList<Entry> entries_;
    QHash<Entry, int> indexes_;
};

} // namespace pekova
