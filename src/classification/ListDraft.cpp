#include "classification/ListDraft.h"

#include "classification/ClassifiedTables.h"
#include "core/DataFile.h"
#include "core/Texts.h"
#include "platform/Trace.h"

namespace pekova {

namespace {

constexpr int longestName = 50;

} // namespace

int ListDraft::rowCount() const
{
    return int(std::max(half(Side::Income).size(), half(Side::Expense).size()));
}

ListEntry* ListDraft::entry(Side side, int row)
{
    return row >= 0 && row < std::ssize(half(side)) ? &half(side)[size_t(row)] : nullptr;
}

void ListDraft::rename(Side side, int row, const QString& typed)
{
    entry(side, row)->name = typed.trimmed().isEmpty() ? u"(לא בשימוש)"_s : fixQuotes(typed);
}

void ListDraft::load(const Classification& lists)
{
    halves_ = {};
    removedCodes_.clear();
    fill(lists);
}

void ListDraft::writeTo(DataFile& file) const
{
    const Trace trace("saveFromForm");
    Savepoint change(file);
    writeRows(file);
    change.commit();
}

void ListDraft::saveTo(DataFile& file) const
{
    Savepoint change(file);
    writeTo(file);
    for (const QString& code : removedCodes_)
        file.exec(u"DELETE FROM autoPair WHERE ? IN (kind, Typenum)"_s, code);
    change.commit();
}

ListEntry ListDraft::newEntry(Side side, int number)
{
    return {number, side == Side::Income ? u"הכנסה חדשה"_s : u"הוצאה חדשה"_s};
}

QString ListDraft::storedName(const ListEntry& entry)
{
    return fixQuotes(entry.name.left(longestName));
}

bool ListDraft::isUsedBetween(const DataFile& file, Classifier what, const QVariant& first, const QVariant& last)
{
    return std::ranges::any_of(classifiedColumns, [&](const ClassifiedColumns& place) {
        const QStringView column = what == Classifier::Kind ? place.kind : place.type;
        return !column.isEmpty() &&
               file.exists(u"SELECT 1 FROM %1 WHERE %2 BETWEEN ? AND ?"_s.arg(place.table, column), first, last);
    });
}

} // namespace pekova
