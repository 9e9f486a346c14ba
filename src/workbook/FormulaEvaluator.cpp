#include "workbook/FormulaEvaluator.h"

#include "platform/Failure.h"
#include "workbook/Formula.h"
#include "workbook/FormulaFunctions.h"

#include <cmath>

namespace pekova {
namespace {

/// Numbers come before texts, and texts before truths. An empty cell is the other side's own nothing.
std::partial_ordering compare(const Operand& a, const Operand& b)
{
    for (const Operand* side : {&a, &b})
        if (const auto* error = std::get_if<CellError>(&side->value))
            throw *error;
    if (a.value != CellValue() && b.value != CellValue() && a.value.index() != b.value.index())
        return a.value.index() <=> b.value.index();
    if (std::holds_alternative<QString>(a.value) || std::holds_alternative<QString>(b.value))
        return a.text().compare(b.text(), Qt::CaseInsensitive) <=> 0;
    return withoutDrift(a.number()) <=> withoutDrift(b.number());
}

/// Amounts that cancel each other leave zero, not a speck of binary drift.
double add(double a, double b)
{
    constexpr double speck = 1e-15;
    return std::abs(a + b) < std::abs(a) * speck ? 0 : a + b;
}

CellValue applyOperator(FormulaOperator code, std::span<const Operand> operands)
{
    using enum FormulaOperator;
    const Operand& a = operands.front();
    const Operand& b = operands.back();
    switch (code) {
    case Add:
        return add(a.number(), b.number());
    case Subtract:
        return add(a.number(), -b.number());
    case Multiply:
        return a.number() * b.number();
    case Divide:
        return b.number() == 0 ? CellValue(CellError::DivisionByZero) : a.number() / b.number();
    case Power:
        return std::pow(a.number(), b.number());
    case Join:
        return QString(a.text() + b.text());
    case Less:
        return compare(a, b) < 0;
    case LessOrEqual:
        return compare(a, b) <= 0;
    case Equal:
        return compare(a, b) == 0;
    case GreaterOrEqual:
        return compare(a, b) >= 0;
    case Greater:
        return compare(a, b) > 0;
    case NotEqual:
        return compare(a, b) != 0;
    case Minus:
        return -a.number();
    case Percent:
        return a.number() / 100;
    case Plus:
    case Parentheses:
        break;
    }
    return a.value;
}

class Evaluator {
public:
    Evaluator(CellRows& rows, QDate today) : rows_(rows), today_(today)
    {
        for (const auto& cells : rows) {
            auto& states = states_.emplace_back();
            for (const SheetCell& cell : cells)
                states.push_back(cell.formula ? State::Pending : State::Done);
        }
    }

    /// First settles what the cell refers to. The stack is our own, as a chain may be as long as the sheet.
    void settle(CellPlace start)
    {
        for (waiting_.assign(1, start); !waiting_.empty();) {
            const CellPlace place = waiting_.back();
            State& state = states_[place.row][place.column];
            if (state == State::Pending) {
                state = State::Started;
                pushPrecedents(place);
                continue;
            }
            if (state == State::Started) {
                const auto depth = waiting_.size();
                rows_[place.row][place.column].value = evaluate(place);
                // It met a cell that is not settled yet, and gets another turn after that one.
                if (waiting_.size() > depth)
                    continue;
            }
            state = State::Done;
            waiting_.pop_back();
        }
    }

private:
    enum class State : quint8 { Pending, Started, Done };

    /// Visits the cells that the token refers to, as far as the sheet has them. False when it is no reference.
    template <typename Visit>
    bool forEachCell(const FormulaToken& token, CellPlace host, Visit visit) const
    {
        const auto* cell = std::get_if<CellReference>(&token);
        const auto* range = std::get_if<RangeReference>(&token);
        if (!cell && !range)
            return false;
        const CellPlace a = (cell ? *cell : range->first).seenFrom(host);
        const CellPlace b = (cell ? *cell : range->last).seenFrom(host);
        const auto [top, bottom] = std::minmax(a.row, b.row);
        const auto [left, right] = std::minmax(a.column, b.column);
        for (int row = std::max(top, 0); row <= bottom && row < std::ssize(rows_); ++row)
            for (int column = std::max(left, 0); column <= right && column < std::ssize(rows_[row]); ++column)
                visit(row, column);
        return true;
    }

    void pushPrecedents(CellPlace host)
    {
        for (const FormulaToken& token : rows_[host.row][host.column].formula->tokens())
            forEachCell(token, host, [&](int row, int column) { require({row, column}, host); });
    }

    void require(CellPlace place, CellPlace host)
    {
        const State state = states_[place.row][place.column];
        if (state == State::Started)
            throw Failure(u"הנוסחא בשורה %1 תלויה בתוצאה של עצמה."_s.arg(host.row + 1));
        if (state == State::Pending)
            waiting_.push_back(place);
    }

    CellValue lookUp(CellPlace place, CellPlace host)
    {
        const SheetCell& cell = cellAt(rows_, place.row, place.column);
        if (cell.formula)
            require(place, host);
        return cell.value;
    }

    CellValue evaluate(CellPlace host)
    {
        operands_.clear();
        for (const FormulaToken& token : rows_[host.row][host.column].formula->tokens()) {
            std::vector<CellValue> cells;
            if (forEachCell(token, host, [&](int row, int column) { cells.push_back(rows_[row][column].value); })) {
                CellValue value = std::holds_alternative<RangeReference>(token) ? CellError::Value
                                  : cells.empty()                               ? CellValue()
                                                                                : cells[0];
                operands_.push_back({std::move(value), std::move(cells)});
            } else if (const auto* code = std::get_if<FormulaOperator>(&token)) {
                reduce(*code < FormulaOperator::Plus ? 2 : 1,
                       [&](auto operands) { return applyOperator(*code, operands); });
            } else if (const auto* call = std::get_if<FunctionCall>(&token)) {
                reduce(call->argumentCount, [&](auto operands) {
                    return call->function->evaluate(
                        {operands, today_, host, [this, host](CellPlace place) { return lookUp(place, host); }});
                });
            } else {
                operands_.push_back({std::get<CellValue>(token)});
            }
        }
        const CellValue& result = operands_.back().value;
        return result == CellValue() ? 0.0 : result;
    }

    /// Replaces the last operands by what the operation makes of them.
    template <typename Operation>
    void reduce(int count, Operation operation)
    {
        CellValue result;
        try {
            result = operation(std::span<const Operand>(operands_).last(count));
        } catch (const CellError error) {
            result = error;
        }
        if (const auto* number = std::get_if<double>(&result); number && !std::isfinite(*number))
            result = CellError::Number;
        operands_.resize(operands_.size() - count);
        operands_.push_back({std::move(result)});
    }

    CellRows& rows_;
    const QDate today_;
    std::vector<std::vector<State>> states_;
    std::vector<CellPlace> waiting_;
    std::vector<Operand> operands_;
};

} // namespace

void recalculate(CellRows& rows, QDate today)
{
    Evaluator evaluator(rows, today);
    for (int row = 0; row < std::ssize(rows); ++row)
        for (int column = 0; column < std::ssize(rows[row]); ++column)
            if (rows[row][column].formula)
                evaluator.settle({row, column});
}

} // namespace pekova
