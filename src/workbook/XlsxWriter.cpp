#include "workbook/XlsxWriter.h"

#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QHash>
#include <QScopeGuard>
#include <xlsxwriter.h>

namespace pekova {
namespace {

void check(lxw_error error)
{
    if (error != LXW_NO_ERROR)
        throw Failure(u"לא ניתן לכתוב את חוברת העבודה:\n%1"_s.arg(QString::fromUtf8(lxw_strerror(error))));
}

/// To the library, 0 means no colour.
lxw_color_t colourOf(Rgb colour)
{
    return colour == 0 ? Rgb(LXW_COLOR_BLACK) : colour;
}

class XlsxWriter {
public:
    XlsxWriter(lxw_workbook* book) : book_(book), out_(workbook_add_worksheet(book, sheetName.toUtf8().constData())) {}

    void write(const Sheet& sheet, const Progress& progress)
    {
        for (int index = 0, width = sheet.width(); index < width; ++index) {
            lxw_row_col_options options{.hidden = sheet.column(index).isHidden};
            check(worksheet_set_column_opt(out_, index, index, sheet.column(index).width, nullptr, &options));
        }
        // Merging blanks the cells, so it comes before their values.
        for (const auto& [top, left, bottom, right] : sheet.merges)
            check(worksheet_merge_range(out_, top, left, bottom, right, "", nullptr));
        writeCells(sheet, progress, [&](const SheetCell& cell, CellPlace at) {
            if (cell.isUsed())
                check(writeCell(cell, at.row, at.column));
        });
        for (const ConditionalFormat& condition : sheet.conditions)
            writeCondition(condition);
        // The panes are frozen at the selected cell, which the workbook opens on.
        if (sheet.frozen.row > 0 || sheet.frozen.column > 0) {
            const auto [row, column] = sheet.frozen;
            worksheet_set_selection(out_, row, column, row, column);
            worksheet_freeze_panes(out_, row, column);
        }
        if (sheet.isRightToLeft)
            worksheet_right_to_left(out_);
    }

private:
    lxw_error writeCell(const SheetCell& cell, int row, int column)
    {
        lxw_format* format = formatOf(cell);
        const auto* number = std::get_if<double>(&cell.value);
        const QByteArray text = number ? QByteArray() : valueText(cell.value).left(longestCellText).toUtf8();
        if (cell.formula) {
            const QByteArray formula = cell.formula->text({row, column}).toUtf8();
            return number ? worksheet_write_formula_num(out_, row, column, formula.data(), format, *number)
                          : worksheet_write_formula_str(out_, row, column, formula.data(), format, text.data());
        }
        if (const auto* flag = std::get_if<bool>(&cell.value))
            return worksheet_write_boolean(out_, row, column, *flag, format);
        return number ? worksheet_write_number(out_, row, column, *number, format)
                      : worksheet_write_string(out_, row, column, text.data(), format);
    }

    lxw_format* formatOf(const SheetCell& cell)
    {
        const CellStyle& style = cell.style;
        lxw_format*& format = formats_[{style, cell.numberFormat}];
        if (format)
            return format;
        format = workbook_add_format(book_);
        format_set_font_name(format, "Arial");
        format_set_font_size(format, style.fontSize);
        format_set_font_color(format, colourOf(style.textColour));
        if (style.isBold)
            format_set_bold(format);
        if (style.isUnderlined)
            format_set_underline(format, LXW_UNDERLINE_SINGLE);
        if (style.fill)
            format_set_bg_color(format, colourOf(*style.fill));
        if (!cell.numberFormat.isEmpty())
            format_set_num_format(format, cell.numberFormat.toUtf8().constData());
        format_set_align(format, quint8(style.alignment));
        format_set_left(format, quint8(style.left));
        format_set_right(format, quint8(style.right));
        format_set_top(format, quint8(style.top));
        format_set_bottom(format, quint8(style.bottom));
        return format;
    }

    void writeCondition(const ConditionalFormat& condition)
    {
        const auto [top, left, bottom, right] = condition.block;
        QByteArray formula = condition.formula.text({top, left}).toUtf8();
        lxw_conditional_format rule{.type = LXW_CONDITIONAL_TYPE_FORMULA, .value_string = formula.data()};
        if (condition.test != ConditionTest::FormulaHolds) {
            rule.type = LXW_CONDITIONAL_TYPE_CELL;
            rule.criteria = condition.test == ConditionTest::LessThan
                                ? LXW_CONDITIONAL_CRITERIA_LESS_THAN
                                : LXW_CONDITIONAL_CRITERIA_GREATER_THAN_OR_EQUAL_TO;
        }
        rule.format = workbook_add_format(book_);
        if (condition.textColour)
            format_set_font_color(rule.format, colourOf(*condition.textColour));
        if (condition.fill)
            format_set_bg_color(rule.format, colourOf(*condition.fill));
        check(worksheet_conditional_format_range(out_, top, left, bottom, right, &rule));
    }

    lxw_workbook* book_;
    lxw_worksheet* out_;
    QHash<std::pair<CellStyle, QString>, lxw_format*> formats_;
};

} // namespace

QByteArray xlsxFile(const Sheet& sheet, const Progress& progress)
{
    const QString path = folders::work() + "/written.xlsx";
    const auto removeFile = qScopeGuard([&] { QFile::remove(path); });
    std::unique_ptr<lxw_workbook, decltype(&lxw_workbook_free)> book(workbook_new(QFile::encodeName(path).constData()),
                                                                     lxw_workbook_free);
    XlsxWriter(book.get()).write(sheet, progress);
    check(workbook_close(book.release()));
    return readFile(path);
}

} // namespace pekova
