#include "converter/Conversion.h"

#include "converter/HebrewText.h"
#include "converter/OutputSheet.h"
#include "converter/SubTotals.h"
#include "converter/TextSource.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "workbook/SheetReader.h"
#include "workbook/TypedInput.h"
#include "workbook/XlsWriter.h"

namespace pekova {
namespace {

constexpr int placeholderWidth = 10;

/// Rivhit's numbers and dates stay as they are; the other two damaged formats come out as text throughout.
void repairHebrew(SheetCell& cell, SourceFormat format)
{
    const bool isText = std::holds_alternative<QString>(cell.value);
    const QString text = cell.text();
    cell.formula.reset();
    if (cell.isEmpty())
        return;
    if (format == SourceFormat::Crtv)
        cell = {repairCrtvText(text)};
    else if (format == SourceFormat::Eruit)
        cell = {repairEruitText(text)};
    else if (isText && !numberInField(text) && !dateInField(text))
        cell.value = repairRivhitText(text);
}

/// Builds the output of one job. An empty source gives no rows.
class SheetBuilder {
public:
    SheetBuilder(const Job& job, SourceFormat format, QDate today, RunDisplay& display)
        : job_(job), format_(format), today_(today), display_(display)
    {}

    CellRows build() { return isTextFormat(format_) ? fromText() : fromWorkbook(); }

private:
    bool wantsSubTotals() const { return job_.detailsColumn > 0; }

    CellRows fromText()
    {
        const TextTable table =
            readTextSource(job_, today_, [this](int percent) { display_.showProgress(job_.source, percent); });
        if (table.rows.empty())
            return {};
        CellRows rows;
        rows.reserve(table.rows.size() + 1);
        for (const QStringList& fields : table.rows) {
            auto& cells = rows.emplace_back();
            cells.reserve(table.width + job_.computed.size());
            for (const QString& field : fields)
                cells.push_back(table.isAllText ? SheetCell::ofText(field) : enteredCell(field, {}));
        }
        // Sub-totals come after this, since the amount that they add up may be a computed column.
        completeSheet(rows, table.width, job_, Titles::OverData, today_);
        if (wantsSubTotals())
            return subTotalsOf(std::span(rows).subspan(1), job_.skipFirst());
        return rows;
    }

    CellRows fromWorkbook()
    {
        UsedRange source = readFirstSheet(job_.source);
        if (source.hasQueryTables && !job_.linkedTables)
            display_.notify({u"לא ניתן לרענן את הטבלאות המקושרות. יומרו הנתונים השמורים בקובץ :"_s,
                             shownPath(job_.source), u"המרה"_s});
        if (source.rows.empty())
            return {};
        if (wantsSubTotals()) {
            repairAll(source.rows);
            return subTotalsOf(std::span(source.rows).subspan(source.firstRow == 0 ? 1 : 0), 0);
        }

        const int width = source.width - job_.skipFirst() - job_.skipLast();
        if (isTooSmall(source.rows, width))
            return {};
        for (auto& cells : source.rows)
            keepWantedColumns(cells, width);
        completeSheet(source.rows, width, job_, Titles::OverAllColumns, today_);
        repairAll(source.rows);
        return std::move(source.rows);
    }

    /// A single cell is a note that there is no data. A currency workbook needs its date column, and a single row
    /// counts only when it is dated there: a row of a note holds no date.
    bool isTooSmall(const CellRows& rows, int width) const
    {
        if (format_ != SourceFormat::CurrencyWorkbook)
            return std::ssize(rows) * width <= 1;
        if (width < job_.dateColumn)
            return true;
        return rows.size() == 1 && !cellAt(rows, 0, job_.skipFirst() + job_.dateColumn - 1).date();
    }

    void keepWantedColumns(std::vector<SheetCell>& cells, int width) const
    {
        cells.resize(job_.skipFirst() + width);
        cells.erase(cells.begin(), cells.begin() + job_.skipFirst());
        for (int column = 1; format_ == SourceFormat::CurrencyWorkbook && column <= width; ++column)
            if (column != job_.dateColumn)
                cells[column - 1].numberFormat.clear();
    }

    void repairAll(CellRows& rows) const
    {
        if (format_ == SourceFormat::Excel || format_ == SourceFormat::CurrencyWorkbook)
            return;
        display_.showProgress(job_.source, 0);
        for (auto& cells : rows)
            for (SheetCell& cell : cells)
                repairHebrew(cell, format_);
        display_.showProgress(job_.source, 100);
    }

    /// The job counts its columns in the source, of which the first ones may be gone from the rows.
    CellRows subTotalsOf(std::span<const std::vector<SheetCell>> rows, int columnsGone) const
    {
        const int first = columnsGone + 1;
        display_.showProgress(job_.source, 0);
        CellRows merged =
            mergeSubTotals(rows, {job_.detailsColumn - first, job_.dateColumn - first, job_.amountColumn - first});
        display_.showProgress(job_.source, 100);
        if (!merged.empty())
            completeSheet(merged, subTotalWidth, job_, Titles::OverData, today_);
        return merged;
    }

    const Job& job_;
    const SourceFormat format_;
    const QDate today_;
    RunDisplay& display_;
};

} // namespace

bool convertSourceFile(const Job& job, const QString& target, QDate today, RunDisplay& display)
{
    const auto format = formatNamed(job.format);
    if (!format)
        throw Failure(u"הפורמט \"%1\" אינו מוכר."_s.arg(job.format));
    checkDateColumn(job);
    checkTargetCharacters(job);

    display.showProgress(job.source, 0);
    CellRows rows = SheetBuilder(job, *format, today, display).build();
    if (rows.empty()) {
        display.notify({u"הקובץ ריק : "_s, shownPath(job.source)});
        writeXls(target, {std::vector(placeholderWidth, SheetCell{u"EMPTYFILE"_s})});
        return false;
    }
    writeXls(target, std::move(rows));
    return true;
}

} // namespace pekova
