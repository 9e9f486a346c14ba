#include "classification/ui/TypeList.h"

#include "classification/ui/ListColours.h"
#include "widgets/Theme.h"

#include <QCollator>

namespace pekova {

namespace {

/// A row is as high as its text and a pixel above and below it.
constexpr int rowPadding = 2;

template <typename Record>
std::vector<const Record*> sortedByName(const std::vector<Record>& records, Side side)
{
    std::vector<const Record*> sorted;
    for (const Record& record : records) {
        if (record.side == side)
            sorted.push_back(&record);
    }
    const QCollator collator{QLocale(QLocale::Hebrew)};
    std::ranges::stable_sort(sorted, [&](const Record* a, const Record* b) { return collator(a->name, b->name); });
    return sorted;
}

bool matches(const TypeRecord& type, const QString& start)
{
    return QString::number(type.num).startsWith(start) || type.name.startsWith(start, Qt::CaseInsensitive);
}

} // namespace

TypeList::TypeList(const Classification& lists, Side side, const QFont& font)
{
    setObjectName(u"t1"_s);
    setFont(font);
    theme::setLook(this, "types");
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);

    const auto types = sortedByName(lists.types, side);
    for (const TypeCategory* category : sortedByName(lists.categories, side)) {
        addRow(u"%1 %2"_s.arg(category->num).arg(category->name), nullptr, side);
        for (const TypeRecord* type : types) {
            if (type->categoryNum == category->num)
                addRow(u"    %1 %2"_s.arg(type->num).arg(type->name), type, side);
        }
    }
}

void TypeList::addRow(const QString& text, const TypeRecord* type, Side side)
{
    auto* row = new QListWidgetItem(text, this);
    row->setSizeHint({0, fontMetrics().height() + rowPadding});
    row->setBackground(type ? entryColour(side) : categoryColour(side));
    if (!type) {
        QFont bold;
        bold.setBold(true);
        row->setFont(bold);
        row->setForeground(theme::text);
        row->setFlags(Qt::NoItemFlags);
    }
    types_.push_back(type);
}

void TypeList::narrowTo(const QString& start)
{
    int firstMatch = -1;
    for (int row = 0, categoryRow = 0; row < count(); ++row) {
        const TypeRecord* type = types_[size_t(row)];
        const bool isMatch = type && !start.isEmpty() && matches(*type, start);
        setRowHidden(row, !isMatch && !start.isEmpty());
        if (!type)
            categoryRow = row;
        if (isMatch)
            setRowHidden(categoryRow, false);
        if (isMatch && firstMatch < 0)
            firstMatch = row;
    }
    highlightRow(firstMatch);
}

void TypeList::highlight(int typeNum)
{
    const auto found =
        std::ranges::find_if(types_, [&](const TypeRecord* type) { return type && type->num == typeNum; });
    highlightRow(found == types_.end() ? -1 : int(found - types_.begin()));
}

bool TypeList::moveHighlight(int step)
{
    if (!highlighted())
        return false;
    for (int row = currentRow() + step; row >= 0 && row < count(); row += step) {
        if (types_[size_t(row)] && !isRowHidden(row)) {
            highlightRow(row);
            return true;
        }
    }
    return false;
}

void TypeList::highlightRow(int row)
{
    setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    if (row < 0)
        return;
    // The type's category comes into view too, when both fit.
    int categoryRow = row;
    while (types_[size_t(categoryRow)])
        --categoryRow;
    scrollToItem(item(categoryRow));
    scrollToItem(item(row));
}

const TypeRecord* TypeList::highlighted() const
{
    return currentRow() < 0 ? nullptr : types_[size_t(currentRow())];
}

int TypeList::shownRows() const
{
    int shown = 0;
    for (int row = 0; row < count(); ++row)
        shown += !isRowHidden(row);
    return shown;
}

bool TypeList::isLastCategoryHidden() const
{
    const auto last = std::ranges::find(types_.rbegin(), types_.rend(), nullptr);
    return last != types_.rend() && isRowHidden(int(types_.rend() - last) - 1);
}

int TypeList::heightForRows(int mostRows) const
{
    return std::clamp(shownRows(), 1, mostRows) * (fontMetrics().height() + rowPadding) + 2 * frameWidth();
}

} // namespace pekova
