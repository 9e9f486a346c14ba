#include "classification/ui/ListModel.h"

#include "classification/StoredColour.h"
#include "classification/ui/ListColours.h"
#include "widgets/Theme.h"

#include <QFont>

namespace pekova {

ListModel::ListModel(ListDraft& draft, Field lastField, QObject* parent)
    : QAbstractTableModel(parent), draft_(draft), fieldCount_(int(lastField) + 1)
{}

Side ListModel::sideOf(const QModelIndex& index) const
{
    return index.column() < fieldCount_ ? Side::Income : Side::Expense;
}

ListModel::Field ListModel::fieldOf(const QModelIndex& index) const
{
    return Field(index.column() % fieldCount_);
}

int ListModel::columnOf(Side side, Field field) const
{
    return (side == Side::Income ? 0 : fieldCount_) + int(field);
}

ListEntry* ListModel::entryAt(const QModelIndex& index) const
{
    return draft_.entry(sideOf(index), index.row());
}

int* ListModel::colourAt(const QModelIndex& index) const
{
    ListEntry* entry = entryAt(index);
    if (!entry || entry->isCategory)
        return nullptr;
    const Field field = fieldOf(index);
    return field == Field::ForeColor ? &entry->foreColor : field == Field::BackColor ? &entry->backColor : nullptr;
}

bool* ListModel::markAt(const QModelIndex& index) const
{
    ListEntry* entry = entryAt(index);
    if (!entry)
        return nullptr;
    const Field field = fieldOf(index);
    return field == Field::OpenInvoice ? &entry->isOpenInvoice
           : field == Field::Forecast  ? &entry->isForecast
                                       : nullptr;
}

void ListModel::entriesChanged()
{
    if (rowCount_ > 0)
        emit dataChanged(index(0, 0), index(rowCount_ - 1, columnCount() - 1));
}

void ListModel::rowsChanged()
{
    // The halves move apart from each other, so to the view rows come and go only at the end.
    const int wanted = draft_.rowCount();
    if (wanted > rowCount_) {
        beginInsertRows({}, rowCount_, wanted - 1);
        rowCount_ = wanted;
        endInsertRows();
    } else if (wanted < rowCount_) {
        beginRemoveRows({}, wanted, rowCount_ - 1);
        rowCount_ = wanted;
        endRemoveRows();
    }
    entriesChanged();
}

int ListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rowCount_;
}

int ListModel::columnCount(const QModelIndex&) const
{
    return 2 * fieldCount_;
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList titles{u"קוד"_s, u"תיאור"_s, u"טקסט"_s, u"רקע"_s, u"חשבוניות פתוחות"_s, u"תחזית"_s};
    return orientation == Qt::Horizontal && role == Qt::DisplayRole ? titles[section % fieldCount_] : QVariant();
}

QVariant ListModel::data(const QModelIndex& index, int role) const
{
    const ListEntry* entry = entryAt(index);
    if (!entry)
        return {};
    const bool isName = fieldOf(index) == Field::Name;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return textAt(index);
    case Qt::BackgroundRole:
        return backgroundAt(index);
    case Qt::ForegroundRole:
        return fromStoredColour(isName && entry->isForePreviewed ? entry->foreColor : noColour).value_or(theme::text);
    case Qt::TextAlignmentRole:
        return isName ? QVariant() : int(Qt::AlignCenter);
    case Qt::FontRole: {
        QFont font;
        font.setBold(entry->isCategory);
        return font;
    }
    default:
        return {};
    }
}

QString ListModel::textAt(const QModelIndex& index) const
{
    const ListEntry& entry = *entryAt(index);
    if (fieldOf(index) == Field::Code)
        return draft_.codeOf(sideOf(index), entry);
    if (fieldOf(index) == Field::Name)
        return entry.name;
    if (const int* colour = colourAt(index))
        return *colour == noColour ? u"ללא"_s : QString();
    const bool* mark = markAt(index);
    return mark && *mark ? u"v"_s : QString();
}

QColor ListModel::backgroundAt(const QModelIndex& index) const
{
    const ListEntry& entry = *entryAt(index);
    const QColor plain = entry.isCategory ? categoryColour(sideOf(index)) : entryColour(sideOf(index));
    const bool isName = fieldOf(index) == Field::Name;
    if (isName && entry.isAdded && !entry.isBackPreviewed)
        return Qt::white;
    const bool isPreview = isName && entry.isBackPreviewed;
    const int* shown = isPreview ? &entry.backColor : colourAt(index);
    return shown ? fromStoredColour(*shown).value_or(plain) : plain;
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const
{
    const bool isName = entryAt(index) && fieldOf(index) == Field::Name;
    return QAbstractTableModel::flags(index) | (isName ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

bool ListModel::setData(const QModelIndex& index, const QVariant& value, int)
{
    draft_.rename(sideOf(index), index.row(), value.toString());
    emit dataChanged(index, index);
    return true;
}

} // namespace pekova
