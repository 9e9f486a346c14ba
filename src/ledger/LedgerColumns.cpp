#include "ledger/LedgerColumns.h"

#include "core/Settings.h"

#include <QGuiApplication>
#include <QScreen>

namespace pekova {

using enum LedgerColumn;

namespace {

struct ColumnFacts {
    const char* key;
    const char* header;
    int defaultWidth;
};

constexpr std::array<ColumnFacts, ledgerColumnCount> facts{{{"", "", 0},
                                                            {"", "", 0},
                                                            {"Kind", "סיווג", 33},
                                                            {"Date", "תאריך", 75},
                                                            {"Weekday", "יום", 30},
                                                            {"OrigDate", "ת. מקורי", 75},
                                                            {"RefDate", "ת. אסמכתא", 75},
                                                            {"Confirm", "אסמכתא", 90},
                                                            {"Details", "פירוט", 0},
                                                            {"In", "הכנסה", 90},
                                                            {"Out", "הוצאה", 90},
                                                            {"Type", "סוג", 127},
                                                            {"Comment", "הערה", 50},
                                                            {"ModifDate", "ת. שינוי", 75},
                                                            {"Balance", "יתרה", 90}}};

constexpr int widestColumn = 10000;
const QString section = u"fields"_s;
/// Until the user gives them a width, the details take the screen's width less the other columns' usual widths and
/// 30 pixels more.
constexpr int besideDetails = 930;

int usualWidthOf(LedgerColumn column)
{
    if (column != Details)
        return facts[toInt(column)].defaultWidth;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int width = (screen ? screen->size().width() : 0) - besideDetails;
    return width >= ColumnLayout::minimumWidth ? width : ColumnLayout::detailsOnANarrowScreen;
}

} // namespace

QString columnHeader(LedgerColumn column)
{
    return QString::fromUtf8(facts[toInt(column)].header);
}

QString columnKey(LedgerColumn column)
{
    return QString::fromUtf8(facts[toInt(column)].key);
}

bool isDateColumn(LedgerColumn column)
{
    return column == Date || column == OrigDate || column == RefDate || column == ModifDate;
}

bool isAmountColumn(LedgerColumn column)
{
    return column == In || column == Out;
}

bool isFreeTextColumn(LedgerColumn column)
{
    return column == Confirm || column == Details || column == Comment;
}

bool isRightToLeftColumn(LedgerColumn column)
{
    return isFreeTextColumn(column) || column == Type;
}

bool isEditableColumn(LedgerColumn column)
{
    return column == Kind || column == Date || column == RefDate || isAmountColumn(column) ||
           isRightToLeftColumn(column);
}

Qt::Alignment cellAlignment(LedgerColumn column)
{
    const bool isCentred = column == Kind || column == Weekday || isDateColumn(column);
    const Qt::Alignment across = isCentred ? Qt::AlignHCenter : Qt::AlignRight | Qt::AlignAbsolute;
    // The texts of a line stand at the top of their row; the link's mark, in its middle.
    return column < Kind ? across : across | Qt::AlignTop;
}

ColumnLayout::ColumnLayout()
{
    for (const auto column : dataColumns)
        entries_[toInt(column)] = {true, usualWidthOf(column)};
}

void ColumnLayout::load(const Settings& settings)
{
    for (const auto column : dataColumns) {
        const auto stored = settings.find(section, columnKey(column));
        if (!stored)
            continue;
        // A key without a value says neither "y" nor a width: the column is hidden, with none.
        QString descriptor = stored->trimmed();
        setShown(column, descriptor.startsWith(u'y', Qt::CaseInsensitive));
        // A fraction may have been written with either decimal sign.
        const double pixels = descriptor.replace(u',', u'.').mid(2).toDouble();
        if (pixels > 0 && pixels <= widestColumn)
            setWidth(column, qRound(pixels));
        else if (pixels == 0 && !isShown(column))
            entries_[toInt(column)].width = 0;
    }
}

void ColumnLayout::save(Settings& settings) const
{
    Settings::Entries entries;
    for (const auto column : dataColumns)
        entries.push_back({columnKey(column), (isShown(column) ? u"y %1"_s : u"n %1"_s).arg(width(column))});
    settings.setValues(section, entries);
}

void ColumnLayout::setShown(LedgerColumn column, bool isShown)
{
    Entry& entry = entries_[toInt(column)];
    entry.isShown = isShown;
    if (isShown)
        entry.width = std::max(entry.width, minimumWidth);
}

void ColumnLayout::setWidth(LedgerColumn column, int width)
{
    entries_[toInt(column)].width = std::max(width, minimumWidth);
}

void ColumnLayout::resetShownWidths()
{
    for (const auto column : dataColumns) {
        if (isShown(column))
            entries_[toInt(column)].width = usualWidthOf(column);
    }
}

} // namespace pekova
