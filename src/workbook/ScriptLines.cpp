#include "workbook/ScriptLines.h"

#include "platform/Failure.h"

namespace pekova {
namespace {

using Kind = SheetOperation::Kind;
enum class Takes { Nothing, Number, Truth, Text };

struct Statement {
    Kind kind;
    /// What follows the area, or else all that stands before the value.
    QStringView words;
    Takes takes;
};

constexpr Statement areaStatements[] = {{Kind::TextColour, u".Font.Color", Takes::Number},
                                        {Kind::FontSize, u".Font.Size", Takes::Number},
                                        {Kind::Bold, u".Font.Bold", Takes::Truth},
                                        {Kind::Fill, u".interior.Color", Takes::Number},
                                        {Kind::LineStyle, u".LineStyle", Takes::Number},
                                        {Kind::LineWeight, u".Weight", Takes::Number},
                                        {Kind::NumberFormat, u".numberFormat", Takes::Text},
                                        {Kind::Alignment, u".HorizontalAlignment", Takes::Number},
                                        {Kind::ColumnWidth, u".ColumnWidth", Takes::Number},
                                        {Kind::AutoFit, u".AutoFit", Takes::Nothing},
                                        {Kind::Hidden, u".Hidden", Takes::Truth},
                                        {Kind::Merge, u".Merge", Takes::Nothing},
                                        {Kind::InsertRows, u".Insert", Takes::Nothing},
                                        {Kind::Clear, u".clear", Takes::Nothing},
                                        {Kind::Select, u".Select", Takes::Nothing},
                                        {Kind::Value, u"", Takes::Text}};

constexpr Statement otherStatements[] = {{Kind::FreezePanes, u"outwb.Windows(1).FreezePanes", Takes::Truth},
                                         {Kind::ConditionTextColour, u"cond.Font.Color", Takes::Number},
                                         {Kind::ConditionFill, u"cond.interior.Color", Takes::Number}};

bool isOfBorder(Kind kind)
{
    return kind == Kind::LineStyle || kind == Kind::LineWeight;
}

QString cornerText(int row, int column)
{
    if (row == SheetArea::whole)
        return u"outws.Columns(%1)"_s.arg(column);
    return column == SheetArea::whole ? u"outws.Rows(%1)"_s.arg(row) : u"outws.Cells(%1, %2)"_s.arg(row).arg(column);
}

QString areaText(const SheetArea& area)
{
    const QString first = cornerText(area.top, area.left);
    const QString last = cornerText(area.bottom, area.right);
    return first == last ? first : u"outws.Range(%1, %2)"_s.arg(first, last);
}

QString statementText(const Statement& statement, const SheetOperation& operation)
{
    const QString words = statement.words.toString();
    if (statement.takes == Takes::Nothing)
        return words;
    if (statement.takes == Takes::Truth)
        return words + (operation.number != 0 ? " = True" : " = False");
    return words + " = " + (statement.takes == Takes::Text ? quotedText(operation.text) : valueText(operation.number));
}

QString lineOf(const SheetOperation& operation)
{
    if (operation.kind == Kind::AddCondition) {
        const auto test = ConditionTest(operation.number);
        return u"Set cond = %1.FormatConditions.Add(%2, %3, %4)"_s.arg(
            areaText(operation.area), QString::number(conditionType(test)), QString::number(int(test)),
            quotedText(operation.text));
    }
    if (const auto* other = std::ranges::find(otherStatements, operation.kind, &Statement::kind);
        other != std::end(otherStatements))
        return statementText(*other, operation);
    return areaText(operation.area) +
           (isOfBorder(operation.kind) ? u".borders(%1)"_s.arg(int(operation.edge)) : u""_s) +
           statementText(*std::ranges::find(areaStatements, operation.kind, &Statement::kind), operation);
}

class LineParser {
public:
    explicit LineParser(const QString& line) : line_(line), rest_(line) {}

    /// Empty for a statement that changes nothing in the file.
    std::optional<SheetOperation> parse()
    {
        const auto operation = statement();
        require(rest_.trimmed().isEmpty());
        return operation;
    }

private:
    std::optional<SheetOperation> statement()
    {
        if (take(u"Set cond = Nothing") || take(u"cond.StopIfTrue = False"))
            return {};
        if (take(u"Set cond ="))
            return condition();
        for (const Statement& each : otherStatements)
            if (take(each.words))
                return withValue({each.kind}, each.takes);

        SheetOperation operation{.area = area()};
        const bool hasEdge = take(u".borders(");
        if (hasEdge) {
            operation.edge = Edge(numberBefore(u")"));
            require(operation.edge == Edge::LeftOfEveryCell ||
                    (operation.edge >= Edge::Left && operation.edge <= Edge::Right));
        }
        const Statement& found =
            *std::ranges::find_if(areaStatements, [&](const auto& each) { return take(each.words); });
        operation.kind = found.kind;
        require(hasEdge == isOfBorder(found.kind));
        return withValue(operation, found.takes);
    }

    SheetOperation condition()
    {
        const SheetArea cells = area();
        require(take(u".FormatConditions.Add("));
        const int type = numberBefore(u",");
        const auto test = ConditionTest(numberBefore(u","));
        require(type == conditionType(test) && (test == ConditionTest::FormulaHolds ||
                                                test == ConditionTest::LessThan || test == ConditionTest::AtLeast));
        const QString formula = text();
        require(take(u")"));
        return {Kind::AddCondition, cells, double(test), formula};
    }

    SheetOperation withValue(SheetOperation operation, Takes takes)
    {
        require(takes == Takes::Nothing || take(u"="));
        if (takes == Takes::Text)
            operation.text = text();
        else if (takes != Takes::Nothing)
            operation.number = value();
        return operation;
    }

    SheetArea area()
    {
        if (!take(u"outws.Range("))
            return corner();
        const bool isNamed = rest_.trimmed().startsWith(u'"');
        const SheetArea first = isNamed ? namedArea(text()) : corner();
        require(isNamed || take(u","));
        const SheetArea last = isNamed ? first : corner();
        require(take(u")"));
        return {first.top, first.left, last.bottom, last.right};
    }

    SheetArea corner()
    {
        if (take(u"outws.Rows("))
            return SheetArea::row(index(u")"));
        if (take(u"outws.Columns("))
            return SheetArea::column(index(u")"));
        require(take(u"outws.Cells("));
        const int row = index(u",");
        return SheetArea::cell(row, index(u")"));
    }

    /// A cell such as "B3", or a row such as "1:1".
    SheetArea namedArea(const QString& name) const
    {
        if (const auto place = placeNamed(name))
            return SheetArea::cell(place->row + 1, place->column + 1);
        const int row = name.section(u':', 0, 0).toInt();
        require(row > 0 && name == u"%1:%1"_s.arg(row));
        return SheetArea::row(row);
    }

    double value()
    {
        static constexpr std::pair<QStringView, int> names[] = {
            {u"True", 1},           {u"False", 0},           {u"vbBlack", 0},       {u"vbRed", 0x0000FF},
            {u"vbGreen", 0x00FF00}, {u"vbYellow", 0x00FFFF}, {u"vbBlue", 0xFF0000}, {u"vbMagenta", 0xFF00FF},
            {u"vbCyan", 0xFFFF00},  {u"vbWhite", 0xFFFFFF}};
        for (const auto& [name, code] : names)
            if (take(name))
                return code;
        if (!take(u"RGB("))
            return number(std::exchange(rest_, {}));
        const auto part = [&](QStringView end) { return std::clamp(numberBefore(end), 0, 255); };
        const int red = part(u",");
        const int green = part(u",");
        return withRedAndBlueSwapped(rgb(red, green, part(u")")));
    }

    double number(QStringView digits) const
    {
        constexpr double largest = 1e8;
        bool isNumber = false;
        const double result = digits.trimmed().toDouble(&isNumber);
        require(isNumber && std::abs(result) <= largest);
        return result;
    }

    int numberBefore(QStringView end)
    {
        const auto at = rest_.indexOf(end);
        require(at >= 0);
        return int(number(std::exchange(rest_, rest_.sliced(at + end.size())).first(at)));
    }

    int index(QStringView end)
    {
        const int result = numberBefore(end);
        require(result > 0);
        return result;
    }

    QString text()
    {
        require(take(u"\""));
        for (QString result;; result += u'"', rest_ = rest_.sliced(1)) {
            const auto end = rest_.indexOf(u'"');
            require(end >= 0);
            result += std::exchange(rest_, rest_.sliced(end + 1)).first(end);
            if (!rest_.startsWith(u'"'))
                return result;
        }
    }

    bool take(QStringView words)
    {
        const QStringView ahead = rest_.trimmed();
        if (!ahead.startsWith(words, Qt::CaseInsensitive))
            return false;
        rest_ = ahead.sliced(words.size());
        return true;
    }

    void require(bool holds) const
    {
        constexpr int shownLength = 200;
        if (!holds)
            throw Failure(u"פעולת גיליון שאינה מוכרת:\n%1"_s.arg(line_.left(shownLength)));
    }

    const QString& line_;
    QStringView rest_;
};

} // namespace

QStringList toScriptLines(const SheetScript& script)
{
    QStringList lines;
    for (const SheetOperation& operation : script.operations())
        lines << lineOf(operation);
    return lines;
}

SheetScript parseScriptLines(const QStringList& lines)
{
    SheetScript script;
    for (const QString& line : lines)
        if (const auto operation = LineParser(line).parse())
            script.add(*operation);
    return script;
}

} // namespace pekova
