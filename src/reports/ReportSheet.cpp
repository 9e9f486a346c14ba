#include "reports/ReportSheet.h"

#include "core/Amounts.h"
#include "core/Texts.h"
#include "platform/Folders.h"
#include "reports/ReportTable.h"

namespace pekova {
namespace {

using Role = ReportRow::Role;

constexpr Rgb white = rgb(255, 255, 255);
constexpr Rgb red = rgb(255, 0, 0);
constexpr Rgb green = rgb(0, 255, 0);
constexpr int nameColumn = 1;
constexpr int totalColumn = 2;
constexpr int headingRow = 2;
const QString dayFormat = u"dd/mm/yy"_s;

void styleRow(SheetScript& script, const ReportRow& row, int at, int lastColumn)
{
    const SheetArea whole{at, nameColumn, at, lastColumn};
    const SheetArea amounts{at, totalColumn, at, lastColumn};
    const bool isExpense = row.item.side == Side::Expense;
    if (row.role == Role::Opening)
        script.fill({at, totalColumn, at, totalColumn + 1}, rgb(240, 248, 250));
    if (row.role == Role::CategoryTotal)
        script.fill(whole, isExpense ? rgb(255, 161, 161) : rgb(160, 255, 160));
    if (row.role == Role::SideTotal)
        script.fill(whole, isExpense ? red : rgb(51, 204, 51)).textColour(whole, white);
    if (row.role == Role::Credit || row.role == Role::Gap)
        script.fill(whole, rgb(240, 240, 240));
    if (row.role == Role::Credit)
        script.textColour(amounts, rgb(255, 0, 255));
    if (row.role == Role::Surplus || row.role == Role::Gap)
        script.textColour(amounts, green).textColourWhen(amounts, ConditionTest::LessThan, u"0"_s, red);
}

/// Walks down the table and replaces its totals and balances by formulas.
class FormulaWriter {
public:
    FormulaWriter(ExportJob& job, const SheetOptions& options, int lastColumn)
        : job_(job), options_(options), lastColumn_(lastColumn)
    {}

    void write(const ReportRow& row, int at)
    {
        if (row.role == Role::Item) {
            sideStart_ = sideStart_.value_or(at);
            categoryStart_ = categoryStart_.value_or(at);
        }
        for (int column = totalColumn; column <= lastColumn_; ++column) {
            const QString formula = formulaOf(row, at, column);
            if (!formula.isEmpty() && row.cells[column - totalColumn].amount)
                job_.setFormula(at, column, formula);
        }
        if (row.role == Role::CategoryTotal) {
            categoryStart_.reset();
            hasCategories_ = true;
        } else if (row.role == Role::SideTotal) {
            sideStart_.reset();
            (row.item.side == Side::Income ? incomesRow_ : expensesRow_) = at;
        }
    }

private:
    QString formulaOf(const ReportRow& row, int at, int column) const
    {
        const auto sumFrom = [&](int first) { return u"=sum(R%1C%3:R%2C%3)"_s.arg(first).arg(at - 1).arg(column); };
        const auto term = [&](QChar sign, std::optional<int> termRow) {
            return termRow ? sign + u"R%1C%2"_s.arg(*termRow).arg(column) : QString();
        };
        if (column == totalColumn && row.role >= Role::Item && row.role <= Role::SideTotal)
            return u"=sum(R%1C3:R%1C%2)"_s.arg(at).arg(lastColumn_);
        switch (row.role) {
        case Role::Opening:
            return options_.chainsOpenings && column > totalColumn + 1 ? u"=indirect(address($A$1,column()-1))"_s
                                                                       : QString();
        case Role::CategoryTotal:
            return categoryStart_ ? sumFrom(*categoryStart_) : QString();
        case Role::SideTotal:
            // A side whose only ticked category has no types keeps its zeros, having no rows to sum. Every shown type
            // is also in its category's total.
            if (!sideStart_)
                return {};
            return hasCategories_ ? sumFrom(*sideStart_) + u"/2"_s : sumFrom(*sideStart_);
        case Role::Surplus:
            return u"=0"_s + term(u'+', incomesRow_) + term(u'-', expensesRow_);
        case Role::Cumulative:
            return u"=R3C%1+R%2C%1"_s.arg(column).arg(at - 1);
        case Role::Gap:
            return u"=indirect(address($A$1,column()))-indirect(address(row()-1,column()))"_s;
        case Role::Item:
        case Role::Credit:
            break;
        }
        return {};
    }

    ExportJob& job_;
    const SheetOptions& options_;
    int lastColumn_;
    std::optional<int> sideStart_;
    std::optional<int> categoryStart_;
    std::optional<int> incomesRow_;
    std::optional<int> expensesRow_;
    bool hasCategories_ = false;
};

void writeDates(ExportJob& job, const ReportTable& table, const QString& headingFormat)
{
    for (int column = totalColumn; const ReportHeading& heading : table.headings) {
        if (heading.date) {
            job.setFormula(headingRow, column, dateFormula(*heading.date));
            job.script.numberFormat(SheetArea::cell(headingRow, column), headingFormat);
        }
        ++column;
    }
    if (table.openingDate) {
        job.setFormula(headingRow + 1, totalColumn, dateFormula(*table.openingDate));
        job.script.numberFormat(SheetArea::cell(headingRow + 1, totalColumn), dayFormat);
    }
}

/// The credit line lies two rows below the cumulative balance once the empty row is in, and the conditions are text,
/// which the insertion leaves as they are. Without credit rows that row is empty, and the red means below zero.
void colourTotalByCondition(ExportJob& job, const ReportTable& table, int cumulativeRow)
{
    const auto colour = [&](int at, const QString& creditRow) {
        const SheetArea total = SheetArea::cell(at, totalColumn);
        job.cell(at, totalColumn).style.textColour = 0;
        job.script.textColourWhen(total, ConditionTest::AtLeast, u"0"_s, green)
            .textColourWhen(total, ConditionTest::LessThan, u"=INDIRECT(ADDRESS(%1,COLUMN()))"_s.arg(creditRow), red);
    };
    if (const ReportRow* opening = table.find(Role::Opening))
        colour(headingRow + 1 + int(opening - table.rows.data()), QString::number(cumulativeRow + 2));
    colour(cumulativeRow, u"ROW()+2"_s);
}

/// Puts the colours and number formats that the script gives into the cells themselves, and leaves the script only
/// the fit of the name column, the title's merge and the frozen headings. The font size has no place in a cell of the
/// array file, and the program that reads it never applied one.
void carryLooksInCells(ExportJob& job)
{
    const int height = int(job.cells.size());
    int width = 0;
    for (const auto& row : job.cells)
        width = std::max(width, int(row.size()));
    std::vector<SheetOperation> fits;
    std::vector<SheetOperation> merges;
    std::vector<SheetOperation> rest;
    for (const SheetOperation& operation : job.script.operations()) {
        using enum SheetOperation::Kind;
        const SheetArea& area = operation.area;
        const auto eachCell = [&](const auto& change) {
            for (int row = area.top == SheetArea::whole ? 1 : area.top;
                 row <= (area.bottom == SheetArea::whole ? height : area.bottom); ++row) {
                for (int column = area.left == SheetArea::whole ? 1 : area.left;
                     column <= (area.right == SheetArea::whole ? width : area.right); ++column)
                    change(job.cell(row, column));
            }
        };
        const Rgb colour = withRedAndBlueSwapped(quint32(operation.number));
        if (operation.kind == TextColour)
            eachCell([&](SheetCell& cell) { cell.style.textColour = colour; });
        else if (operation.kind == Fill)
            eachCell([&](SheetCell& cell) { cell.style.fill = colour; });
        else if (operation.kind == NumberFormat)
            eachCell([&](SheetCell& cell) { cell.numberFormat = operation.text; });
        else if (operation.kind == AutoFit)
            fits.push_back(operation);
        else if (operation.kind == Merge)
            merges.push_back(operation);
        else if (operation.kind != FontSize)
            rest.push_back(operation);
    }
    SheetScript script;
    for (const auto* kept : {&fits, &merges, &rest}) {
        for (const SheetOperation& operation : *kept)
            script.add(operation);
    }
    job.script = script;
}

} // namespace

QString dateFormula(QDate date)
{
    return u"=date(%1,%2,%3)"_s.arg(date.year()).arg(date.month()).arg(date.day());
}

QString reportExportPath(const QString& fileName, const QString& extension)
{
    // The user may come back to it another day, after the runtime folder was emptied at logout.
    return folders::documents() + u'/' + fittedFileName(cleanFileName(fileName), extension);
}

void writeTableValues(ExportJob& job, const ReportTable& table, int headingRow)
{
    const int lastColumn = nameColumn + int(table.headings.size());
    for (int column = totalColumn; const ReportHeading& heading : table.headings)
        job.cell(headingRow, column++) = SheetCell::ofText(heading.text);
    const SheetArea headings{headingRow, nameColumn, headingRow, lastColumn};
    job.script.textColour(headings, white).fill(headings, rgb(83, 142, 213));

    for (int at = headingRow + 1; const ReportRow& row : table.rows) {
        job.cell(at, nameColumn) = SheetCell::ofText(row.item.name);
        for (int column = totalColumn; const ReportCell& cell : row.cells) {
            SheetCell& target = job.cell(at, column++);
            // With their agorot, so that the sheet's own totals come out as the page's do.
            if (cell.amount)
                target.value = roundAmount(*cell.amount);
            // Sheets show a balance above zero in a brighter green than pages do.
            if (cell.zone)
                target.style.textColour = *cell.zone == BalanceZone::NotNegative ? green : balanceRgb(*cell.zone);
        }
        styleRow(job.script, row, at++, lastColumn);
    }
    job.script.autoFit(nameColumn, nameColumn);
    job.script.textColour(SheetArea::cell(1, nameColumn), white).fontSize(SheetArea::cell(1, totalColumn), 12);
    job.script.freezeAt(headingRow + 1, totalColumn);
}

ExportJob reportSheet(const ReportTable& shown, const SheetOptions& options)
{
    // A category without types, which the page shows with zeros while it is ticked, has no row in the sheet.
    ReportTable table = shown;
    std::erase_if(table.rows, [](const ReportRow& row) {
        return row.role == Role::CategoryTotal && row.counted.types.empty() && row.counted.kinds.empty();
    });
    ExportJob job{.kind = options.kind, .outputPath = reportExportPath(options.fileName, u".xls"_s)};
    const int lastColumn = nameColumn + int(table.headings.size());
    job.cell(1, totalColumn) = SheetCell::ofText(table.title.value(0));
    const SheetArea title{1, totalColumn, 1, lastColumn};
    job.script.merge(title);
    // The suppliers' title takes the sheet's right alignment, as its other cells do.
    if (options.kind != ExportKind::SuppliersCustomersReport)
        job.script.numberFormat(title, textNumberFormat).align(title, Alignment::Centre);
    writeTableValues(job, table, headingRow);
    writeDates(job, table, options.headingFormat);

    SheetOptions usable = options;
    usable.chainsOpenings = options.chainsOpenings && table.find(Role::Cumulative);
    FormulaWriter formulas(job, usable, lastColumn);
    for (int at = headingRow + 1; const ReportRow& row : table.rows) {
        formulas.write(row, at);
        if (row.role == Role::Cumulative)
            job.cell(1, nameColumn).value = double(at);
        if (row.role == Role::Cumulative && options.coloursByCondition) {
            const SheetArea balances{at, totalColumn, at, lastColumn};
            job.script.textColour(balances, 0).textColourWhen(balances, ConditionTest::AtLeast, u"0"_s, green);
            job.script.textColourWhen(balances, ConditionTest::LessThan, u"=INDIRECT(ADDRESS(ROW()+2,COLUMN()))"_s,
                                      red);
        }
        if (row.role == Role::Cumulative && options.coloursTotalByCondition)
            colourTotalByCondition(job, table, at);
        ++at;
    }
    if (const ReportRow* credit = table.find(Role::Credit))
        job.script.insertRow(headingRow + 1 + int(credit - table.rows.data()));
    if (options.kind == ExportKind::SuppliersCustomersReport)
        carryLooksInCells(job);
    return job;
}

} // namespace pekova
