#include "workbook/ArrayFile.h"

#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "workbook/ScriptLines.h"
#include "workbook/TaggedValues.h"
#include "workbook/TypedInput.h"

namespace pekova {
namespace {

enum class CellField { Text, FontColor, InteriorColor, TopBorder, BottomBorder, NumberFormat, Spare, IsBold };
constexpr int cellFieldCount = 8;
/// Two reserved numbers, the number format and whether the column is shown.
constexpr int columnFieldCount = 4;
constexpr int reservedColumnFields = 2;

void putField(tagged::Writer& out, CellField field, const SheetCell& cell, CellPlace place)
{
    const CellStyle& style = cell.style;
    switch (field) {
    case CellField::Text:
        return out.putText(cell.formula ? cell.formula->text(place) : inputFor(cell));
    case CellField::FontColor:
        return out.putLong(int(withRedAndBlueSwapped(style.textColour)));
    case CellField::InteriorColor:
        // 0 means no fill, so black travels as the colour next to it.
        return out.putLong(style.fill ? std::max(int(withRedAndBlueSwapped(*style.fill)), 1) : 0);
    case CellField::TopBorder:
        return out.putLong(lineStyleOf(style.top));
    case CellField::BottomBorder:
        return out.putLong(lineStyleOf(style.bottom));
    case CellField::NumberFormat:
        return out.putText(cell.numberFormat);
    case CellField::Spare:
        return out.putShort(0);
    case CellField::IsBold:
        return out.putTruth(style.isBold);
    }
}

/// The arrays count from 0, and their row 0 and column 0 never reach the sheet.
void putCells(tagged::Writer& out, const CellRows& cells, int width, const Progress& progress)
{
    const int height = int(cells.size());
    out.beginArray({height + 1, width + 1, cellFieldCount});
    for (int field = 0; field < cellFieldCount; ++field) {
        for (int column = -1; column < width; ++column) {
            progress(percentOf(field * (width + 1) + column + 2, cellFieldCount * (width + 1)));
            for (int row = -1; row < height; ++row)
                putField(out, CellField(field), cellAt(cells, row, column), {row, column});
        }
    }
}

void putColumns(tagged::Writer& out, std::vector<ExportColumn> columns, int width)
{
    columns.resize(width);
    columns.push_back({.isShown = false});
    out.beginArray({width + 1, columnFieldCount});
    for (int index = 0; index < reservedColumnFields * (width + 1); ++index)
        out.putLong(0);
    for (const ExportColumn& column : columns)
        out.putText(column.numberFormat);
    for (const ExportColumn& column : columns)
        out.putTruth(column.isShown);
}

/// The text stays as it came, since what it means depends on the column's format.
void readField(tagged::Reader& in, CellField field, SheetCell& cell)
{
    if (field == CellField::Text) {
        cell.value = in.text();
    } else if (field == CellField::NumberFormat) {
        cell.numberFormat = in.text();
    } else if (const int number = in.number(); number == 0) {
        return;
    } else if (field == CellField::FontColor) {
        cell.style.textColour = withRedAndBlueSwapped(number);
    } else if (field == CellField::InteriorColor) {
        cell.style.fill = withRedAndBlueSwapped(number);
    } else if (field == CellField::TopBorder || field == CellField::BottomBorder) {
        (field == CellField::TopBorder ? cell.style.top : cell.style.bottom) = borderOf(number);
    } else if (field == CellField::IsBold) {
        cell.style.isBold = true;
    }
}

CellRows readCells(tagged::Reader& in, const Progress& progress)
{
    const auto dimensions = in.beginArray(3);
    const auto rows = dimensions[0];
    const auto columns = dimensions[1];
    in.require(dimensions[2].count == cellFieldCount);
    Sheet sheet;
    sheet.grow(rows.upperBound(), columns.upperBound());
    SheetCell outside;
    for (int field = 0, done = 0; field < cellFieldCount; ++field) {
        for (int column = columns.lowerBound; column <= columns.upperBound(); ++column) {
            progress(percentOf(++done, cellFieldCount * columns.count));
            for (int row = rows.lowerBound; row <= rows.upperBound(); ++row)
                readField(in, CellField(field), row > 0 && column > 0 ? sheet.rows[row - 1][column - 1] : outside);
        }
    }
    return std::move(sheet.rows);
}

std::vector<ExportColumn> readColumns(tagged::Reader& in)
{
    const auto dimensions = in.beginArray(2);
    in.require(dimensions[0].lowerBound == 0 && dimensions[1].count == columnFieldCount);
    std::vector<ExportColumn> columns(dimensions[0].count);
    for (std::size_t index = 0; index < reservedColumnFields * columns.size(); ++index)
        in.number();
    for (ExportColumn& column : columns)
        column.numberFormat = in.text();
    for (ExportColumn& column : columns)
        column.isShown = in.number() != 0;
    return columns;
}

void enterTexts(ExportJob& job)
{
    const bool ofReport = isReport(job.kind);
    for (int row = 0; row < std::ssize(job.cells); ++row) {
        for (int column = 0; column < std::ssize(job.cells[row]); ++column) {
            SheetCell& cell = job.cells[row][column];
            const QString input = std::get<QString>(std::exchange(cell.value, {}));
            if (ofReport && input.startsWith(u'=')) {
                job.setFormula(row + 1, column + 1, input);
                continue;
            }
            const SheetCell entered =
                enteredCell(input, column < std::ssize(job.columns) ? job.columns[column].numberFormat : QString());
            cell.value = entered.value;
            if (!ofReport || cell.numberFormat.isEmpty())
                cell.numberFormat = entered.numberFormat;
        }
    }
}

} // namespace

QString arrayFilePath()
{
    return folders::runtime() + "/ExcelArray.dat";
}

void writeArrayFile(const QString& path, const ExportJob& job, const Progress& progress)
{
    const int width = widthOf(job.cells);
    tagged::Writer out;
    if (isGrid(job.kind))
        out.putText(job.title);
    putCells(out, job.cells, width, progress);
    if (!isReport(job.kind))
        putColumns(out, job.columns, width);
    if (hasScript(job.kind))
        out.putTexts(toScriptLines(job.script));
    out.putText(job.outputPath);
    replaceFile(path, out.bytes());
}

ExportJob readArrayFile(const QString& path, ExportKind kind, const Progress& progress)
{
    tagged::Reader in(readFile(path));
    ExportJob job{kind};
    try {
        if (isGrid(kind))
            job.title = in.text();
        job.cells = readCells(in, progress);
        if (!isReport(kind))
            job.columns = readColumns(in);
        if (hasScript(kind))
            job.script = parseScriptLines(in.texts());
        job.outputPath = in.text();
        enterTexts(job);
    } catch (const Failure& failure) {
        throw Failure(u"לא ניתן לקרוא את קובץ הייצוא:\n%1\n%2"_s.arg(shownPath(path), failure.message()));
    }
    return job;
}

} // namespace pekova
