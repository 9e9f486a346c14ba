#include "printing/TablePdf.h"

#include "core/Dates.h"

#include <QPainter>

#include <numeric>

namespace pekova {

namespace {

constexpr double padding = 2;
constexpr double headerLineHeight = 18;
/// The empty line that follows each piece of the page header above the column titles.
constexpr double headerBreakHeight = 18;
constexpr int headerBreaks = 4;
constexpr int headingPixels = 16;
constexpr int subTitlePixels = 12;
constexpr int rightAligned = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;
constexpr int leftAligned = Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter;
const QColor titlesBackground{142, 156, 169};

/// Paints one page from the top down. The table's left edge is at x = 0.
class TablePagePainter {
public:
    TablePagePainter(QPainter& painter, const PrintTable& table) : painter_(painter), table_(table)
    {
        for (const PrintColumn& column : table.columns)
            width_ += double(column.width) / twipsPerPixel;
        edges_.push_back(width_);
        for (const PrintColumn& column : table.columns)
            edges_.push_back(edges_.back() - double(column.width) / twipsPerPixel);
    }

    void paint(const QRectF& area, const TablePage& page)
    {
        const bool isLast = page.firstRow + page.rowLines.size() == table_.rows.size();
        const bool hasClosing = isLast && table_.closingTotals;
        const int lines = std::accumulate(page.rowLines.begin(), page.rowLines.end(), hasClosing ? 2 : 1);
        const double height = (2 * headerLineHeight + headerBreaks * headerBreakHeight) +
                              headingHeight(table_.title, headingPixels) +
                              headingHeight(table_.subTitle, subTitlePixels) + lines * table_.lineHeight;
        const double scale = std::min({1.0, area.width() / width_, area.height() / height});
        painter_.translate(area.center().x() - width_ * scale / 2, area.top());
        painter_.scale(scale, scale);

        paintHeader();
        paintColumnTitles();
        for (size_t i = 0; i < page.rowLines.size(); ++i)
            paintRow(table_.rows[page.firstRow + i], page.rowLines[i] * table_.lineHeight);
        if (hasClosing)
            paintRow(*table_.closingTotals, table_.lineHeight);
    }

private:
    double headingHeight(const QString& text, int pixels) const
    {
        const QRectF needed = QFontMetricsF(printFont(pixels, true))
                                  .boundingRect(QRectF(0, 0, width_ - 2 * padding, 0), Qt::TextWordWrap, text);
        return std::max(headerLineHeight, needed.height() + 4 * padding);
    }

    void paintHeading(const QString& text, int pixels)
    {
        const double height = headingHeight(text, pixels);
        paintText({0, y_, width_, height}, {.text = text, .isBold = true}, pixels, true);
        y_ += height;
    }

    void paintHeader()
    {
        paintRule(QPen(Qt::black, 1), y_);
        paintText({0, y_, width_, headerLineHeight},
                  {.text = formatDate(table_.printedAt.date()), .isBold = true, .isAlignedLeft = true}, headingPixels);
        y_ += headerLineHeight + headerBreakHeight;
        paintHeading(table_.title, headingPixels);
        y_ += headerBreakHeight;
        paintHeading(table_.subTitle, subTitlePixels);
        y_ += headerBreakHeight;

        PrintRow stamp = table_.headerTotals.value_or(PrintRow{{{.span = int(table_.columns.size())}}});
        stamp.cells.front().text = table_.printedAt.toString(u"HH:mm:ss dd/MM/yyyy");
        stamp.cells.front().isBold = true;
        paintRow(stamp, headerLineHeight);
        y_ += headerBreakHeight;
    }

    void paintColumnTitles()
    {
        const bool isShaded = table_.setup.printsBackgrounds;
        PrintRow titles{.border = PrintRow::Border::Framed, .wraps = false};
        for (const PrintColumn& column : table_.columns)
            titles.cells.push_back(
                {column.title, isShaded ? Qt::white : Qt::black, isShaded ? titlesBackground : QColor(), true});
        paintRow(titles, table_.lineHeight);
    }

    void paintRow(const PrintRow& row, double height)
    {
        size_t column = 0;
        for (const PrintCell& cell : row.cells) {
            const size_t next = column + size_t(cell.span);
            const QRectF box(QPointF(edges_.at(next), y_), QPointF(edges_[column], y_ + height));
            if (cell.background.isValid() && cell.background != Qt::white)
                painter_.fillRect(box, cell.background);
            const bool wraps = row.wraps && table_.columns[column].wraps && height >= 2 * table_.lineHeight;
            paintText(box, cell, cell.pixels > 0 ? cell.pixels : table_.fontPixels, wraps);
            column = next;
        }
        paintBorder(row.border, height);
        y_ += height;
    }

    void paintBorder(PrintRow::Border border, double height)
    {
        switch (border) {
        case PrintRow::Border::None:
            break;
        case PrintRow::Border::Dashed:
            paintRule(QPen(Qt::black, 0.6, Qt::DashLine), y_);
            break;
        case PrintRow::Border::Red:
            paintRule(QPen(Qt::red, 2), y_);
            break;
        case PrintRow::Border::Framed:
            // Inside the row, where the next row's background does not cover it.
            paintRule(QPen(Qt::black, 1), y_ + height - 0.5);
            [[fallthrough]];
        case PrintRow::Border::Solid:
            paintRule(QPen(Qt::black, 1), y_);
            break;
        }
    }

    void paintRule(QPen pen, double y)
    {
        pen.setCapStyle(Qt::FlatCap);
        painter_.setPen(pen);
        painter_.drawLine(QPointF(0, y), QPointF(width_, y));
    }

    void paintText(const QRectF& cellBox, const PrintCell& cell, int pixels, bool wraps = false)
    {
        if (cell.text.isEmpty())
            return;
        const QRectF box = cellBox.adjusted(padding, 0, -padding, 0);
        int flags = (cell.isAlignedLeft ? leftAligned : rightAligned) | Qt::TextDontClip |
                    (wraps ? Qt::TextWordWrap : Qt::TextSingleLine);
        painter_.setFont(font(pixels, cell.isBold));
        painter_.setPen(cell.foreground);

        const QFontMetricsF metrics(painter_.font());
        // A word that is wider than the cell, such as a long reference, is broken.
        if (wraps && metrics.boundingRect(box, flags, cell.text).width() > box.width())
            flags |= Qt::TextWrapAnywhere;
        const QSizeF needed = wraps ? metrics.boundingRect(box, flags, cell.text).size()
                                    : QSizeF(metrics.horizontalAdvance(cell.text), metrics.height());
        const double scale = std::min(box.width() / needed.width(), box.height() / needed.height());
        if (scale >= 1) {
            painter_.drawText(box, flags, cell.text);
            return;
        }
        painter_.save();
        painter_.translate(box.topLeft());
        painter_.scale(scale, scale);
        painter_.drawText(QRectF({}, box.size() / scale), flags, cell.text);
        painter_.restore();
    }

    const QFont& font(int pixels, bool isBold)
    {
        const auto [entry, isNew] = fonts_.try_emplace({pixels, isBold});
        if (isNew)
            entry->second = printFont(pixels, isBold);
        return entry->second;
    }

    QPainter& painter_;
    const PrintTable& table_;
    double width_ = 0;
    /// The right edge of each column, and then the left edge of the last.
    std::vector<double> edges_;
    std::map<std::pair<int, bool>, QFont> fonts_;
    double y_ = 0;
};

} // namespace

std::optional<QByteArray> tablePdf(const PrintTable& table, const PrintProgress& progress)
{
    const std::vector<TablePage> pages = paginate(table);
    const auto paintPage = [&](QPainter& painter, const QRectF& area, int page) {
        if (!pages.empty())
            TablePagePainter(painter, table).paint(area, pages[size_t(page)]);
    };
    return paintPdf(table.setup, std::max(1, int(pages.size())), paintPage, progress);
}

} // namespace pekova
