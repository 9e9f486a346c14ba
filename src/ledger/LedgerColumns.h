#pragma once

#include "platform/Literals.h"

#include <array>

namespace pekova {

class Settings;

/// The columns of a ledger grid; the values are the model's column numbers.
enum class LedgerColumn {
    Selector,
    Link,
    Kind,
    Date,
    Weekday,
    OrigDate,
    RefDate,
    Confirm,
    Details,
    In,
    Out,
    Type,
    Comment,
    ModifDate,
    Balance
};

inline constexpr int ledgerColumnCount = 15;

/// The columns that show a line, in their order.
inline constexpr std::array dataColumns{LedgerColumn::Kind,     LedgerColumn::Date,    LedgerColumn::Weekday,
                                        LedgerColumn::OrigDate, LedgerColumn::RefDate, LedgerColumn::Confirm,
                                        LedgerColumn::Details,  LedgerColumn::In,      LedgerColumn::Out,
                                        LedgerColumn::Type,     LedgerColumn::Comment, LedgerColumn::ModifDate,
                                        LedgerColumn::Balance};

constexpr int toInt(LedgerColumn column)
{
    return static_cast<int>(column);
}

QString columnHeader(LedgerColumn column);
/// The column's key in the settings.
QString columnKey(LedgerColumn column);

bool isDateColumn(LedgerColumn column);
/// Income and expense.
bool isAmountColumn(LedgerColumn column);
/// Reference, details and comment.
bool isFreeTextColumn(LedgerColumn column);
bool isRightToLeftColumn(LedgerColumn column);
bool isEditableColumn(LedgerColumn column);
Qt::Alignment cellAlignment(LedgerColumn column);

/// Which columns the user shows and how many pixels wide. A hidden column keeps its width, which may be 0.
class ColumnLayout {
public:
    static constexpr int minimumWidth = 10;
    /// The size of type that the widths are meant for.
    static constexpr int fontPixels = 12;
    /// A screen too narrow to leave the details the least width of a column still leaves them this much.
    static constexpr int detailsOnANarrowScreen = 120;

    ColumnLayout();
    void load(const Settings& settings);
    void save(Settings& settings) const;

    bool isShown(LedgerColumn column) const { return entries_[toInt(column)].isShown; }
    /// A column that comes into view is at least of the narrowest width.
    void setShown(LedgerColumn column, bool isShown);
    int width(LedgerColumn column) const { return entries_[toInt(column)].width; }
    void setWidth(LedgerColumn column, int width);
    void resetShownWidths();

private:
    struct Entry {
        bool isShown = false;
        int width = 0;
    };

    std::array<Entry, ledgerColumnCount> entries_;
};

} // namespace pekova
