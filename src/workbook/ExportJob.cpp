#include "workbook/ExportJob.h"

#include "core/Prompts.h"
#include "platform/Folders.h"
#include "workbook/FormulaEvaluator.h"

#include <QDir>
#include <QFileInfo>

namespace pekova {
namespace {

/// In the order of ExportKind.
const QStringList verbs{u"OpenExcelArrayDatFile"_s,
                        u"OpenExcelArrayDatFileGridDialog"_s,
                        u"openExcelArrayDatFileMishkei"_s,
                        u"openExcelArrayDatFilePeriodReport"_s,
                        u"openExcelArrayDatFileCompare"_s,
                        u"openExcelArrayDatFileBankReport"_s,
                        u"openExcelArrayDatFileBankReportRotated"_s,
                        u"openExcelArrayDatFileGizbaryReport"_s,
                        u"openExcelArrayDatFileSuppliersCustomersReport"_s};

const QString wholeSumsFormat = uR"(_ * #,##0_ ;_ * -#,##0_ ;_ * "-"??_ ;_ @_ )"_s;

void formatReportTable(Sheet& sheet, bool useArrayExtent)
{
    const auto table = useArrayExtent ? CellBlock{0, 0, sheet.height() - 1, sheet.width() - 1} : sheet.usedBlock();
    if (!table || table->bottom < 0 || table->right < 0)
        return;
    sheet.forEachCell(*table, [](SheetCell& cell) {
        cell.style.alignment = Alignment::Right;
        if (cell.numberFormat.isEmpty())
            cell.numberFormat = wholeSumsFormat;
    });
    const SheetArea area{table->top + 1, table->left + 1, table->bottom + 1, table->right + 1};
    SheetScript()
        .border(area, Edge::Bottom, Border::Double)
        .border(area, Edge::Right, Border::Double)
        .border(area, Edge::Top)
        .border(area, Edge::Left)
        .runOn(sheet);
}

/// Gives the cells the number formats of their columns and, in a grid, the upright line at their left, in one pass
/// over what may be a large sheet. The lines run on into the column after the last, to close the table.
void formatColumns(Sheet& sheet, const ExportJob& job)
{
    const std::vector<ExportColumn>& columns = job.columns;
    const bool hasLines = isGrid(job.kind) && !columns.empty();
    if (hasLines)
        sheet.grow(sheet.height(), int(columns.size()) + gridBorderColumns);
    for (auto& cells : sheet.rows) {
        for (std::size_t column = 0; column < columns.size(); ++column)
            if (!columns[column].numberFormat.isEmpty())
                cells[column].numberFormat = columns[column].numberFormat;
        if (hasLines)
            for (SheetCell& cell : cells)
                cell.style.left = Border::Thin;
    }
}

constexpr int titleRows = 2;

void addTitle(Sheet& sheet, const QString& title, int width)
{
    sheet.insertRows(0, titleRows);
    for (int row = 0; row < titleRows; ++row)
        std::ranges::fill(sheet.rows[row], SheetCell());
    SheetScript().merge({1, 1, 1, std::max(width, 1)}).runOn(sheet);
    sheet.rows[0][0] = {.value = title, .style = {.isUnderlined = true, .alignment = Alignment::Centre}};
}

void layOutGrid(Sheet& sheet, const ExportJob& job)
{
    int width = int(job.columns.size());
    if (width > 0) {
        job.script.runOn(sheet);
        SheetScript().align(SheetArea::columns(1, width), Alignment::Right).autoFit(1, width).runOn(sheet);
    }
    // The first column is the grid's fixed one.
    std::vector<int> gone;
    for (int column = 0; column < width; ++column)
        if (column == 0 || !job.columns[column].isShown)
            gone.push_back(column);
    sheet.removeColumns(gone);
    addTitle(sheet, job.title, width - int(gone.size()));
    sheet.uncountedRows = titleRows;
    sheet.countedWidth = width;
}

/// A spreadsheet program locks a file by putting one of these beside it.
bool isOpenInSpreadsheet(const QFileInfo& file)
{
    return file.dir().exists(".~lock." + file.fileName() + '#') || file.dir().exists("~$" + file.fileName());
}

bool canBeReplaced(const QString& path)
{
    const QFileInfo file(path);
    return !file.exists() ||
           (file.isFile() && file.isWritable() && QFileInfo(file.path()).isWritable() && !isOpenInSpreadsheet(file));
}

} // namespace

QString verbOf(ExportKind kind)
{
    return verbs[int(kind)];
}

std::optional<ExportKind> exportKindOf(const QString& verb)
{
    const auto index = verbs.indexOf(verb);
    return index < 0 ? std::nullopt : std::optional(ExportKind(index));
}

SheetCell& ExportJob::cell(int row, int column)
{
    cells.resize(std::max<std::size_t>(cells.size(), row));
    auto& line = cells.at(row - 1);
    line.resize(std::max<std::size_t>(line.size(), column));
    return line.at(column - 1);
}

void ExportJob::setFormula(int row, int column, const QString& formula)
{
    cell(row, column).formula = std::make_shared<const Formula>(formula, CellPlace{row - 1, column - 1});
}

Sheet buildSheet(ExportJob job, QDate today)
{
    Sheet sheet{.rows = std::move(job.cells)};
    job.columns.resize(sheet.width());
    sheet.grow(0, sheet.width());
    if (isReport(job.kind)) {
        formatReportTable(sheet, job.kind == ExportKind::BankReport);
        job.script.runOn(sheet);
        recalculate(sheet.rows, today);
    } else {
        formatColumns(sheet, job);
        if (isGrid(job.kind))
            layOutGrid(sheet, job);
    }
    sheet.sizeColumns();
    return sheet;
}

bool assureFileIsClosed(const QString& path, Prompts& prompts)
{
    const Message question{.text = "יש לסגור את קובץ הפלט: " + shownPath(path),
                           .icon = Message::Icon::Warning,
                           .buttons = Message::Buttons::RetryCancel,
                           .title = u"שמירה"_s};
    while (!canBeReplaced(path))
        if (prompts.show(question) != Answer::Retry)
            return false;
    return true;
}

} // namespace pekova
