#pragma once

#include "workbook/Sheet.h"

namespace pekova {

/// Cells of an export, counted from 1 as a spreadsheet shows them. Whole rows and columns end where the table does.
struct SheetArea {
    static constexpr int whole = 0;

    int top = whole;
    int left = whole;
    int bottom = whole;
    int right = whole;

    static SheetArea cell(int row, int column) { return {row, column, row, column}; }
    static SheetArea row(int row) { return {row, whole, row, whole}; }
    static SheetArea column(int column) { return columns(column, column); }
    static SheetArea columns(int first, int last) { return {whole, first, whole, last}; }

    bool operator==(const SheetArea&) const = default;
};

/// An edge of an area, with the number that spreadsheets give it.
enum class Edge { LeftOfEveryCell = 1, Left = 7, Top = 8, Bottom = 9, Right = 10 };

/// Between a border and a spreadsheet's line style.
int lineStyleOf(Border border);
Border borderOf(int lineStyle);

/// One of the closed set of things that an export can do to its sheet.
struct SheetOperation {
    enum class Kind {
        Value,
        TextColour,
        FontSize,
        Bold,
        Fill,
        LineStyle,
        LineWeight,
        NumberFormat,
        Alignment,
        ColumnWidth,
        AutoFit,
        Hidden,
        Merge,
        InsertRows,
        Clear,
        Select,
        FreezePanes,
        AddCondition,
        ConditionTextColour,
        ConditionFill
    };

    Kind kind;
    SheetArea area;
    /// In a spreadsheet's own codes; of a condition, its test.
    double number = 0;
    QString text;
    Edge edge = Edge::Left;

    bool operator==(const SheetOperation&) const = default;
};

/// What is done to an export's sheet, in order, once its cells are filled. Every call gives the script back.
class SheetScript {
public:
    /// A text, a number or a date; never a formula.
    SheetScript& put(int row, int column, const SheetCell& cell);
    SheetScript& textColour(SheetArea area, Rgb colour);
    SheetScript& fill(SheetArea area, Rgb colour);
    SheetScript& fontSize(SheetArea area, int points);
    SheetScript& bold(SheetArea area);
    SheetScript& border(SheetArea area, Edge edge, Border border = Border::Thin);
    SheetScript& numberFormat(SheetArea area, const QString& format);
    SheetScript& align(SheetArea area, Alignment alignment);
    SheetScript& merge(SheetArea area);

    SheetScript& columnWidth(int column, double characters);
    /// To what the finished sheet holds, merged cells apart.
    SheetScript& autoFit(int firstColumn, int lastColumn);
    SheetScript& hideColumns(int first, int last);
    /// Above the given one. Formulas and formats follow their cells.
    SheetScript& insertRow(int row);
    /// The rows above the cell and the columns before it stay in view.
    SheetScript& freezeAt(int row, int column);

    /// The formula is a number, such as "0", or begins with "=". Of an area's conditions, the first that holds counts.
    SheetScript& textColourWhen(SheetArea area, ConditionTest test, const QString& formula, Rgb colour);
    SheetScript& fillWhen(SheetArea area, ConditionTest test, const QString& formula, Rgb colour);

    SheetScript& add(SheetOperation operation);
    const std::vector<SheetOperation>& operations() const { return operations_; }

    /// Throws Failure.
    void runOn(Sheet& sheet) const;

private:
    std::vector<SheetOperation> operations_;
};

} // namespace pekova
