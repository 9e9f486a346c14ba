#pragma once

#include "classification/Classification.h"

#include <QStringList>
#include <QVariant>

#include <array>

namespace pekova {

/// A kind, a category or a type, as an editor holds it.
struct ListEntry {
    int number = 0;
    QString name;
    int foreColor = noColour;
    int backColor = noColour;
    bool isOpenInvoice = false;
    bool isForecast = false;
    bool isCategory = false;
    /// Its name previews a colour once that colour was chosen or cleared here.
    bool isForePreviewed = false;
    bool isBackPreviewed = false;
    /// A category or type added in this editor has its name shown on white until its background is chosen.
    bool isAdded = false;
};

/// Why something was not done, in the user's words; empty when it was done.
using Refusal = std::optional<QString>;

/// An editor's working copy of a list with an income half and an expense half. No file changes before it is saved.
class ListDraft {
public:
    virtual ~ListDraft() = default;

    int rowCount() const;
    /// Null below the end of the shorter half.
    ListEntry* entry(Side side, int row);
    void rename(Side side, int row, const QString& typed);

    /// Starts afresh from the lists.
    void load(const Classification& lists);
    /// Replaces the list in a file, such as the template, and nothing else.
    void writeTo(DataFile& file) const;
    /// Replaces the list in the edited file, and deletes the pairing rules of what was removed.
    void saveTo(DataFile& file) const;

    virtual QString codeOf(Side side, const ListEntry& entry) const = 0;
    virtual Refusal renameRefusal(int row) const = 0;
    /// The file tells whether lines use the entry.
    virtual Refusal remove(Side side, int row, const DataFile& file) = 0;

protected:
    static constexpr std::array sides{Side::Income, Side::Expense};

    std::vector<ListEntry>& half(Side side) { return halves_[size_t(side)]; }
    const std::vector<ListEntry>& half(Side side) const { return halves_[size_t(side)]; }
    static ListEntry newEntry(Side side, int number);
    static QString storedName(const ListEntry& entry);
    enum class Classifier { Kind, Type };
    /// Lines, recurring transactions or import definitions have a kind or a type between the two.
    static bool isUsedBetween(const DataFile& file, Classifier what, const QVariant& first, const QVariant& last);
    /// Notes that the rules that give this kind or type, as their table names it, go when the list is saved.
    void dropRulesOf(const QString& code) { removedCodes_ << code; }

private:
    virtual void fill(const Classification& lists) = 0;
    virtual void writeRows(DataFile& file) const = 0;

    std::array<std::vector<ListEntry>, 2> halves_;
    QStringList removedCodes_;
};

} // namespace pekova
