#include "workbook/SheetScript.h"

#include "platform/Failure.h"
#include "workbook/TypedInput.h"

#include <algorithm>
#include <array>

namespace pekova {
namespace {

using Kind = SheetOperation::Kind;

enum LineCode {
    Continuous = 1,
    DashLine = -4115,
    DotLine = -4118,
    DoubleLine = -4119,
    DashDotLine = 4,
    DashDotDotLine = 5,
    SlantedDashDotLine = 13,
    NoLine = -4142,
    MediumWeight = 3,
    NamedMediumWeight = -4138
};

/// Each line style that a cell or a statement may give, and how a workbook draws it.
constexpr std::array<std::pair<int, Border>, 6> lineStyles{{{DashLine, Border::Dashed},
                                                            {DotLine, Border::Dotted},
                                                            {DoubleLine, Border::Double},
                                                            {DashDotLine, Border::DashDot},
                                                            {DashDotDotLine, Border::DashDotDot},
                                                            {SlantedDashDotLine, Border::SlantedDashDot}}};

/// Spreadsheets know two codes for each: ours are one below the small ones.
Alignment alignmentOf(int code)
{
    enum { NamedCentre = -4108, NamedLeft = -4131, NamedRight = -4152 };
    if (code == NamedCentre || code == NamedLeft || code == NamedRight)
        return code == NamedCentre ? Alignment::Centre : code == NamedLeft ? Alignment::Left : Alignment::Right;
    return Alignment(std::clamp(code - 1, int(Alignment::General), int(Alignment::Right)));
}

class Runner {
public:
    explicit Runner(Sheet& sheet) : sheet_(sheet) {}

    void run(const SheetOperation& operation)
    {
        const CellBlock block = blockOf(operation.area);
        const int code = int(operation.number);
        switch (operation.kind) {
        case Kind::LineStyle:
            return drawEdge(block, operation.edge, borderOf(code));
        case Kind::LineWeight:
            return drawEdge(block, operation.edge,
                            code >= MediumWeight || code == NamedMediumWeight ? Border::Medium : Border::Thin);
        case Kind::ColumnWidth:
        case Kind::AutoFit:
        case Kind::Hidden:
            for (int column = block.left; column <= block.right; ++column)
                change(sheet_.columns[column], operation);
            return;
        case Kind::Merge:
            return merge(block);
        case Kind::InsertRows:
            return sheet_.insertRows(block.top);
        case Kind::Clear:
            return clear(block);
        case Kind::Select:
            selected_ = {block.top, block.left};
            return;
        case Kind::FreezePanes:
            sheet_.frozen = code != 0 ? selected_ : CellPlace();
            return;
        case Kind::AddCondition: {
            const QString formula = operation.text.startsWith(u'=') ? operation.text : QString(u'=' + operation.text);
            return sheet_.conditions.push_back({block, ConditionTest(code), Formula(formula, {block.top, block.left})});
        }
        case Kind::ConditionTextColour:
            lastCondition().textColour = withRedAndBlueSwapped(code);
            return;
        case Kind::ConditionFill:
            lastCondition().fill = withRedAndBlueSwapped(code);
            return;
        default:
            sheet_.forEachCell(block, [&](SheetCell& cell) { change(cell, operation); });
        }
    }

private:
    /// Also makes room for it.
    CellBlock blockOf(const SheetArea& area)
    {
        const auto [top, bottom] = std::minmax(area.top, area.bottom);
        const auto [left, right] = std::minmax(area.left, area.right);
        sheet_.grow(std::max(bottom, 1), std::max(right, 1));
        return {std::max(top, 1) - 1, std::max(left, 1) - 1, (bottom > 0 ? bottom : sheet_.height()) - 1,
                (right > 0 ? right : int(sheet_.columns.size())) - 1};
    }

    static void change(SheetCell& cell, const SheetOperation& operation)
    {
        constexpr int largestFont = 255;
        const int code = int(operation.number);
        if (operation.kind == Kind::Value) {
            const SheetCell entered = enteredCell(operation.text, cell.numberFormat);
            cell = {
                entered.value, cell.numberFormat.isEmpty() ? entered.numberFormat : cell.numberFormat, {}, cell.style};
        } else if (operation.kind == Kind::TextColour) {
            cell.style.textColour = withRedAndBlueSwapped(code);
        } else if (operation.kind == Kind::Fill) {
            cell.style.fill = withRedAndBlueSwapped(code);
        } else if (operation.kind == Kind::FontSize) {
            cell.style.fontSize = quint8(std::clamp(code, 1, largestFont));
        } else if (operation.kind == Kind::Bold) {
            cell.style.isBold = code != 0;
        } else if (operation.kind == Kind::NumberFormat) {
            cell.numberFormat = operation.text;
        } else if (operation.kind == Kind::Alignment) {
            cell.style.alignment = alignmentOf(code);
        }
    }

    static void change(SheetColumn& column, const SheetOperation& operation)
    {
        constexpr double widest = 255;
        if (operation.kind == Kind::Hidden) {
            column.isHidden = operation.number != 0;
        } else if (operation.kind == Kind::AutoFit) {
            column.sizing = SheetColumn::Sizing::Fitted;
        } else {
            column.sizing = SheetColumn::Sizing::Fixed;
            column.width = std::clamp(operation.number, 0.0, widest);
        }
    }

    void drawEdge(CellBlock block, Edge edge, Border border)
    {
        Border CellStyle::*side = &CellStyle::left;
        if (edge == Edge::Left) {
            block.right = block.left;
        } else if (edge == Edge::Right) {
            block.left = block.right;
            side = &CellStyle::right;
        } else if (edge == Edge::Top) {
            block.bottom = block.top;
            side = &CellStyle::top;
        } else if (edge == Edge::Bottom) {
            block.top = block.bottom;
            side = &CellStyle::bottom;
        }
        sheet_.forEachCell(block, [&](SheetCell& cell) { cell.style.*side = border; });
    }

    static bool contains(CellBlock outer, CellBlock inner)
    {
        return outer.top <= inner.top && outer.left <= inner.left && outer.bottom >= inner.bottom &&
               outer.right >= inner.right;
    }

    /// A workbook with merges that overlap does not open.
    void unmerge(CellBlock block)
    {
        std::erase_if(sheet_.merges, [&](const CellBlock& each) {
            return each.top <= block.bottom && each.bottom >= block.top && each.left <= block.right &&
                   each.right >= block.left;
        });
    }

    void merge(CellBlock block)
    {
        unmerge(block);
        if (block.bottom > block.top || block.right > block.left)
            sheet_.merges.push_back(block);
    }

    void clear(CellBlock block)
    {
        unmerge(block);
        std::erase_if(sheet_.conditions, [&](const ConditionalFormat& each) { return contains(block, each.block); });
        sheet_.forEachCell(block, [](SheetCell& cell) { cell = {}; });
    }

    ConditionalFormat& lastCondition()
    {
        if (sheet_.conditions.empty())
            throw Failure(u"נקבע צבע לעיצוב מותנה שלא הוגדר."_s);
        return sheet_.conditions.back();
    }

    Sheet& sheet_;
    CellPlace selected_;
};

double colourCode(Rgb colour)
{
    return withRedAndBlueSwapped(colour);
}

} // namespace

int lineStyleOf(Border border)
{
    if (border == Border::None)
        return 0;
    const auto style = std::ranges::find(lineStyles, border, &std::pair<int, Border>::second);
    return style == lineStyles.end() ? Continuous : style->first;
}

Border borderOf(int lineStyle)
{
    if (lineStyle == 0 || lineStyle == NoLine)
        return Border::None;
    const auto style = std::ranges::find(lineStyles, lineStyle, &std::pair<int, Border>::first);
    return style == lineStyles.end() ? Border::Thin : style->second;
}

SheetScript& SheetScript::put(int row, int column, const SheetCell& cell)
{
    return add({Kind::Value, SheetArea::cell(row, column), 0, inputFor(cell)});
}

SheetScript& SheetScript::textColour(SheetArea area, Rgb colour)
{
    return add({Kind::TextColour, area, colourCode(colour)});
}

SheetScript& SheetScript::fill(SheetArea area, Rgb colour)
{
    return add({Kind::Fill, area, colourCode(colour)});
}

SheetScript& SheetScript::fontSize(SheetArea area, int points)
{
    return add({Kind::FontSize, area, double(points)});
}

SheetScript& SheetScript::bold(SheetArea area)
{
    return add({Kind::Bold, area, true});
}

SheetScript& SheetScript::border(SheetArea area, Edge edge, Border border)
{
    return border == Border::Medium ? add({Kind::LineWeight, area, MediumWeight, {}, edge})
                                    : add({Kind::LineStyle, area, double(lineStyleOf(border)), {}, edge});
}

SheetScript& SheetScript::numberFormat(SheetArea area, const QString& format)
{
    return add({Kind::NumberFormat, area, 0, format});
}

SheetScript& SheetScript::align(SheetArea area, Alignment alignment)
{
    return add({Kind::Alignment, area, int(alignment) + 1.0});
}

SheetScript& SheetScript::merge(SheetArea area)
{
    return add({Kind::Merge, area});
}

SheetScript& SheetScript::columnWidth(int column, double characters)
{
    return add({Kind::ColumnWidth, SheetArea::column(column), characters});
}

SheetScript& SheetScript::autoFit(int firstColumn, int lastColumn)
{
    return add({Kind::AutoFit, SheetArea::columns(firstColumn, lastColumn)});
}

SheetScript& SheetScript::hideColumns(int first, int last)
{
    return add({Kind::Hidden, SheetArea::columns(first, last), true});
}

SheetScript& SheetScript::insertRow(int row)
{
    return add({Kind::InsertRows, SheetArea::row(row)});
}

SheetScript& SheetScript::freezeAt(int row, int column)
{
    return add({Kind::Select, SheetArea::cell(row, column)}).add({Kind::FreezePanes, {}, true});
}

SheetScript& SheetScript::textColourWhen(SheetArea area, ConditionTest test, const QString& formula, Rgb colour)
{
    return add({Kind::AddCondition, area, double(test), formula})
        .add({Kind::ConditionTextColour, {}, colourCode(colour)});
}

SheetScript& SheetScript::fillWhen(SheetArea area, ConditionTest test, const QString& formula, Rgb colour)
{
    return add({Kind::AddCondition, area, double(test), formula}).add({Kind::ConditionFill, {}, colourCode(colour)});
}

SheetScript& SheetScript::add(SheetOperation operation)
{
    operations_.push_back(std::move(operation));
    return *this;
}

void SheetScript::runOn(Sheet& sheet) const
{
    Runner runner(sheet);
    for (const SheetOperation& operation : operations_)
        runner.run(operation);
}

} // namespace pekova
