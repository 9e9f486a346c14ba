#pragma once

#include <QHash>
#include <QList>

#include <array>
#include <optional>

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

    /// Saves growing the table step by step while this many entries come.
    void expect(qsizetype count) { indexes_.reserve(count); }

    const QList<Entry>& entries() const { return entries_; }

private:
    QList<Entry> entries_;
    QHash<Entry, int> indexes_;
};

/// The last few entries that a catalogue numbered in one place, such as a column of a sheet, where the same few come
/// back often: comparing with them costs less than hashing.
template <typename Entry, std::size_t size>
class RecentEntries {
public:
    template <typename Matches>
    std::optional<int> find(Matches matches) const
    {
        for (const auto& [entry, index] : entries_)
            if (index >= 0 && matches(entry))
                return index;
        return {};
    }

    void remember(Entry entry, int index)
    {
        entries_[next_] = {std::move(entry), index};
        next_ = (next_ + 1) % size;
    }

private:
    struct Numbered {
        Entry entry;
        int index = -1;
    };
    std::array<Numbered, size> entries_;
    std::size_t next_ = 0;
};

} // namespace pekova
