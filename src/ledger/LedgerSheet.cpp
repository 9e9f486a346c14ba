#include "ledger/LedgerSheet.h"

#include "ledger/CellColours.h"
#include "ledger/CellText.h"
#include "ledger/UnreadAmounts.h"

#include <QDir>
#include <QFileInfo>

#include <map>

namespace pekova {
namespace {

using SheetRow = std::vector<SheetCell>;

Rgb toRgb(const QColor& colour)
{
    return colour.rgb() & RGB_MASK;
}

constexpr Rgb white = rgb(255, 255, 255);
constexpr Rgb headerColour = rgb(142, 156, 169);
const Rgb subTotalRowColour = toRgb(subTotalColour);
constexpr Rgb totalsRowColour = rgb(128, 128, 128);
constexpr Rgb totalsTextColour = rgb(255, 255, 0);
/// From the first row under the header.
const std::array stripes{toRgb(stripeColour), white};
const std::array balanceStripes{toRgb(balanceStripeColour), toRgb(notedColour)};

const QString accountingFormat = uR"(_ * #,##0.00_ ;_ * -#,##0.00_ ;_ * " 0.00"_ ;_ @_ )"_s;

QString numberFormatOf(LedgerColumn column)
{
    if (isAmountColumn(column) || column == LedgerColumn::Balance)
        return accountingFormat;
    if (isDateColumn(column))
        return u"dd/mm/yyyy"_s;
    const bool isText = isFreeTextColumn(column) || column == LedgerColumn::Kind || column == LedgerColumn::Weekday;
    return isText ? textNumberFormat : QString();
}

SheetRow filledRow(CellStyle style)
{
    SheetRow cells;
    cells.reserve(ledgerColumnCount + gridBorderColumns);
    cells.resize(ledgerColumnCount, {.style = style});
    return cells;
}

SheetRow headerRow(bool hasTitles)
{
    SheetRow cells =
        filledRow({.textColour = white, .fill = headerColour, .top = Border::Thin, .bottom = Border::Thin});
    if (hasTitles)
        for (const LedgerColumn column : dataColumns)
            cells[toInt(column)].value = columnHeader(column);
    return cells;
}

SheetRow sumsRow(const Sums& sums, CellStyle style)
{
    SheetRow cells = filledRow(style);
    cells[toInt(LedgerColumn::In)].value = sums.income();
    cells[toInt(LedgerColumn::Out)].value = sums.expense();
    return cells;
}

/// What a line shows in a column. The texts that many lines share (of a kind, a type, a weekday) are made once and
/// shared, each as the first line with that kind, type or day of the week gave it.
class LineTexts {
public:
    explicit LineTexts(const LedgerSession& session) : session_(session) {}

    QString of(const Line& line, LedgerColumn column)
    {
        switch (column) {
        case LedgerColumn::Kind:
            return line.kind ? shared(kinds_[*line.kind], line, column) : lineText(session_, line, column);
        case LedgerColumn::Type:
            return shared(types_[line.typeNum], line, column);
        case LedgerColumn::Weekday:
            // An invalid date has day 0.
            return line.date ? shared(weekdays_[line.date->dayOfWeek()], line, column)
                             : lineText(session_, line, column);
        default:
            return lineText(session_, line, column);
        }
    }

private:
    /// A text not yet made is null.
    const QString& shared(QString& text, const Line& line, LedgerColumn column)
    {
        if (text.isNull())
            text = lineText(session_, line, column);
        return text;
    }

    const LedgerSession& session_;
    std::map<Kind, QString> kinds_;
    std::map<int, QString> types_;
    std::array<QString, 8> weekdays_;
};

/// Turns the grid's rows into those of the sheet.
class RowWriter {
public:
    RowWriter(const LedgerSession& session, bool withRowColours, bool withBalances)
        : session_(session), texts_(session), withRowColours_(withRowColours), withBalances_(withBalances)
    {}

    SheetRow rowOf(int row)
    {
        if (const TotalRow* total = session_.rows().totalAt(row)) {
            SheetRow cells = sumsRow(total->sums, {.fill = subTotalRowColour});
            cells[toInt(LedgerColumn::Details)].value = total->text;
            return cells;
        }
        const Line& line = *session_.rows().lineAt(row);
        SheetRow cells = filledRow({.fill = stripes[row % 2]});
        for (const LedgerColumn column : dataColumns)
            if (column != LedgerColumn::Balance)
                fill(cells[toInt(column)], line, column);
        const std::optional<RowColours> colours =
            withRowColours_ ? std::optional(rowColours(session_, row, ColourTarget::Copy)) : std::nullopt;
        if (colours)
            colour(cells, *colours);
        if (session_.policy().isBudgetDetails)
            cells[toInt(LedgerColumn::Link)] = {.value = lineText(session_, line, LedgerColumn::Link),
                                                .style = {.fill = white}};
        cells[toInt(LedgerColumn::Balance)] = withBalances_ ? balanceCell(row, colours) : SheetCell();
        return cells;
    }

private:
    /// Into a cell that has only its row's style.
    void fill(SheetCell& cell, const Line& line, LedgerColumn column)
    {
        if (isAmountColumn(column)) {
            const auto& asStored = amountAsStored(line, column == LedgerColumn::In ? Side::Income : Side::Expense);
            // Null leaves the cell empty.
            if (asStored && !asStored->isNull())
                cell.value = asStored->toString();
            else if (!asStored)
                cell.value = column == LedgerColumn::In ? line.in : line.out;
            cell.style.isBold = isBoldOnPaper(line, column);
        } else if (!isDateColumn(column)) {
            // An empty text leaves the cell empty.
            if (QString text = texts_.of(line, column); !text.isEmpty())
                cell.value = std::move(text);
        } else if (const OptionalDate date = dateIn(line, column)) {
            SheetCell dated = SheetCell::ofDate(*date);
            cell.value = std::move(dated.value);
            cell.numberFormat = std::move(dated.numberFormat);
        }
    }

    /// The texts have colours of their own only when the kind has one.
    static void colour(SheetRow& cells, const RowColours& row)
    {
        const bool hasTextColours = toRgb(row[toInt(LedgerColumn::Kind)].text) != 0;
        for (int index = toInt(LedgerColumn::Link); index < toInt(LedgerColumn::Balance); ++index) {
            const auto column = LedgerColumn(index);
            const CellColours& colours = row[index];
            if (hasTextColours || isAmountColumn(column))
                cells[index].style.textColour = toRgb(colours.text);
            if (const Rgb background = toRgb(colours.background); std::ranges::count(stripes, background) == 0)
                cells[index].style.fill = background;
        }
    }

    /// Without the row's colours, the balance is black.
    SheetCell balanceCell(int row, const std::optional<RowColours>& colours) const
    {
        const double balance = session_.rows().balanceAt(row);
        const Rgb text = colours ? toRgb((*colours)[toInt(LedgerColumn::Balance)].text) : 0;
        return {.value = balance < 0 ? CellValue(QString(valueText(-balance) + u'-')) : balance,
                .style = {.textColour = text, .fill = balanceStripes[row % 2]}};
    }

    const LedgerSession& session_;
    LineTexts texts_;
    const bool withRowColours_;
    const bool withBalances_;
};

} // namespace

QString LedgerExport::outputPath() const
{
    const QFileInfo file(filePath);
    const QString path = file.absoluteDir().filePath(file.completeBaseName() + ".xls");
    // A data file that happens to have this extension must not be replaced by its own export.
    return path == file.absoluteFilePath() ? QString(path + ".xls") : path;
}

ExportJob ledgerSheet(const LedgerSession& session, const LedgerExport& request, bool withRowColours,
                      const Progress& progress)
{
    const LedgerRows& rows = session.rows();
    const bool isDrillDown = request.kind == ExportKind::DrillDown;
    ExportJob job{
        .kind = request.kind, .outputPath = request.outputPath(), .title = request.title, .script = request.script};
    for (int index = 0; index < ledgerColumnCount; ++index)
        job.columns.push_back(
            {index == 0 || session.isColumnShown(LedgerColumn(index)), numberFormatOf(LedgerColumn(index))});

    job.cells.reserve(rows.count() + 2);
    job.cells.push_back(headerRow(rows.shownLineCount() > 0));
    RowWriter writer(session, withRowColours, session.policy().showsBalances && !isDrillDown);
    for (int row = 0; row < rows.count(); ++row) {
        job.cells.push_back(writer.rowOf(row));
        progress(percentOf(row + 1, rows.count()));
    }
    if (isDrillDown || rows.isFiltered())
        job.cells.push_back(sumsRow(rows.shownTotals(),
                                    {.textColour = totalsTextColour, .fill = totalsRowColour, .top = Border::Thin}));
    for (SheetCell& cell : job.cells.back())
        cell.style.bottom = Border::Thin;
    return job;
}

} // namespace pekova
