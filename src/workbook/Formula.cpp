#include "workbook/Formula.h"

#include "platform/Failure.h"
#include "workbook/FormulaFunctions.h"

#include <QRegularExpression>

#include <cmath>

namespace pekova {
namespace {

constexpr int longestFormula = 1024;
constexpr int longestText = 255;

[[noreturn]] void refuse(const QString& text)
{
    throw Failure(u"הנוסחא אינה תקינה:\n%1"_s.arg(text));
}

struct BinaryOperator {
    QStringView sign;
    FormulaOperator code;
    int precedence;
};

/// A sign stands before any shorter one with which it begins.
constexpr BinaryOperator binaryOperators[] = {
    {u"<=", FormulaOperator::LessOrEqual, 1}, {u">=", FormulaOperator::GreaterOrEqual, 1},
    {u"<>", FormulaOperator::NotEqual, 1},    {u"<", FormulaOperator::Less, 1},
    {u">", FormulaOperator::Greater, 1},      {u"=", FormulaOperator::Equal, 1},
    {u"&", FormulaOperator::Join, 2},         {u"+", FormulaOperator::Add, 3},
    {u"-", FormulaOperator::Subtract, 3},     {u"*", FormulaOperator::Multiply, 4},
    {u"/", FormulaOperator::Divide, 4},       {u"^", FormulaOperator::Power, 5}};

constexpr int letterCount = 26;
const QString a1Pattern = uR"((?i)(\$?)([A-Z]{1,3})(\$?)([1-9][0-9]{0,6}))"_s;

CellPlace placeIn(const QRegularExpressionMatch& a1)
{
    int column = 0;
    for (const QChar letter : a1.captured(2).toUpper())
        column = column * letterCount + (letter.unicode() - u'A' + 1);
    return {a1.captured(4).toInt() - 1, column - 1};
}

QString referenceText(const CellReference& reference, CellPlace host)
{
    const CellPlace place = reference.seenFrom(host);
    return (reference.isColumnFixed ? "$" : "") + columnLetters(place.column) + (reference.isRowFixed ? "$" : "") +
           QString::number(place.row + 1);
}

QString operatorText(FormulaOperator code, QStringList& operands)
{
    using enum FormulaOperator;
    const QString last = operands.takeLast();
    if (code == Parentheses)
        return u'(' + last + u')';
    if (code == Percent)
        return last + u'%';
    if (code == Plus || code == Minus)
        return (code == Plus ? u'+' : u'-') + last;
    const QStringView sign = std::ranges::find(binaryOperators, code, &BinaryOperator::code)->sign;
    return operands.takeLast() + sign.toString() + last;
}

/// Takes what the token works on off the operands.
QString tokenText(const FormulaToken& token, CellPlace host, QStringList& operands)
{
    if (const auto* cell = std::get_if<CellReference>(&token))
        return referenceText(*cell, host);
    if (const auto* range = std::get_if<RangeReference>(&token))
        return referenceText(range->first, host) + u':' + referenceText(range->last, host);
    if (const auto* code = std::get_if<FormulaOperator>(&token))
        return operatorText(*code, operands);
    if (const auto* call = std::get_if<FunctionCall>(&token)) {
        const QString arguments = operands.last(call->argumentCount).join(u',');
        operands.resize(operands.size() - call->argumentCount);
        return call->function->name.toString() + u'(' + arguments + u')';
    }
    const auto& value = std::get<CellValue>(token);
    return std::holds_alternative<QString>(value) ? quotedText(valueText(value)) : valueText(value);
}

class Parser {
public:
    Parser(const QString& text, CellPlace host) : text_(text), host_(host) {}

    std::vector<FormulaToken> parse()
    {
        if (text_.size() > longestFormula)
            fail();
        expect(u"=");
        expression();
        skipBlanks();
        if (at_ != text_.size())
            fail();
        return std::move(tokens_);
    }

private:
    [[noreturn]] void fail() const { refuse(text_); }

    void skipBlanks()
    {
        while (at_ < text_.size() && text_[at_].isSpace())
            ++at_;
    }

    bool take(QStringView sign)
    {
        skipBlanks();
        const bool found = QStringView(text_).sliced(at_).startsWith(sign);
        at_ += found ? sign.size() : 0;
        return found;
    }

    void expect(QStringView sign)
    {
        if (!take(sign))
            fail();
    }

    std::optional<QRegularExpressionMatch> take(const QRegularExpression& pattern)
    {
        skipBlanks();
        const auto match =
            pattern.match(text_, at_, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        at_ += match.capturedLength();
        return match.hasMatch() ? std::optional(match) : std::nullopt;
    }

    void expression(int precedence = 1)
    {
        operand();
        for (;;) {
            const auto found = std::ranges::find_if(binaryOperators, [&](const BinaryOperator& each) {
                return each.precedence >= precedence && take(each.sign);
            });
            if (found == std::end(binaryOperators))
                return;
            expression(found->precedence + 1);
            tokens_.emplace_back(found->code);
        }
    }

    void operand()
    {
        if (const bool isMinus = take(u"-"); isMinus || take(u"+")) {
            operand();
            tokens_.emplace_back(isMinus ? FormulaOperator::Minus : FormulaOperator::Plus);
            return;
        }
        primary();
        while (take(u"%"))
            tokens_.emplace_back(FormulaOperator::Percent);
    }

    void primary()
    {
        // The exponent has up to three digits, as the text of a large number has.
        static const QRegularExpression number(uR"(([0-9]+\.?[0-9]*|\.[0-9]+)([Ee][-+]?[0-9]{1,3})?)"_s);
        static const QRegularExpression text(uR"re("((?:[^"]|"")*)")re"_s);
        static const QRegularExpression function(uR"(([A-Za-z][A-Za-z0-9._]*)\s*\()"_s);
        static const QRegularExpression truth(u"(?i)(TRUE)|FALSE"_s);
        if (take(u"(")) {
            expression();
            expect(u")");
            tokens_.emplace_back(FormulaOperator::Parentheses);
        } else if (const auto digits = take(number)) {
            const double value = digits->captured().toDouble();
            if (!std::isfinite(value))
                fail();
            tokens_.emplace_back(CellValue(value));
        } else if (const auto quoted = take(text)) {
            if (quoted->capturedLength(1) > longestText)
                fail();
            tokens_.emplace_back(CellValue(quoted->captured(1).replace(u"\"\""_s, u"\""_s)));
        } else if (const auto name = take(function)) {
            call(name->captured(1).toUpper());
        } else if (const auto word = take(truth)) {
            tokens_.emplace_back(CellValue(word->hasCaptured(1)));
        } else if (const CellReference first = reference(); take(u":")) {
            tokens_.emplace_back(RangeReference{first, reference()});
        } else {
            tokens_.emplace_back(first);
        }
    }

    CellReference reference()
    {
        // "RC" with a number is a cell of column RC, and "R3" is one of column R.
        static const QRegularExpression r1c1(
            uR"((?i)(?!RC[0-9$])R(?:([1-9][0-9]{0,6})|\[(-?[0-9]{1,7})\])?C(?:([1-9][0-9]{0,4})|\[(-?[0-9]{1,5})\])?(?![A-Z$]))"_s);
        static const QRegularExpression a1(a1Pattern);
        if (const auto match = take(r1c1)) {
            const auto part = [&](int fixed) {
                return match->hasCaptured(fixed) ? match->captured(fixed).toInt() - 1
                                                 : match->captured(fixed + 1).toInt();
            };
            const CellReference reference{{part(1), part(3)}, match->hasCaptured(1), match->hasCaptured(3)};
            if (const CellPlace place = reference.seenFrom(host_); place.row < 0 || place.column < 0)
                fail();
            return reference;
        }
        const auto match = take(a1);
        if (!match)
            fail();
        const CellPlace place = placeIn(*match);
        const bool isColumnFixed = match->capturedLength(1) > 0;
        const bool isRowFixed = match->capturedLength(3) > 0;
        return {{place.row - (isRowFixed ? 0 : host_.row), place.column - (isColumnFixed ? 0 : host_.column)},
                isRowFixed,
                isColumnFixed};
    }

    void call(const QString& name)
    {
        if (name == u"IFERROR")
            return ifError();
        const FormulaFunction* function = findFormulaFunction(name);
        if (!function)
            throw Failure(u"הפונקציה %1 אינה נתמכת בנוסחא:\n%2"_s.arg(name, text_));
        int count = 0;
        for (; !take(u")"); ++count) {
            if (count > 0)
                expect(u",");
            expression();
        }
        if (count < function->fewestArguments || count > function->mostArguments)
            fail();
        tokens_.emplace_back(FunctionCall{function, count});
    }

    /// The .xls format is older than IFERROR(a, b), so it becomes IF(ISERROR(a), b, a).
    void ifError()
    {
        const auto start = std::ssize(tokens_);
        expression();
        const std::vector<FormulaToken> tried(tokens_.begin() + start, tokens_.end());
        tokens_.emplace_back(FunctionCall{findFormulaFunction(u"ISERROR"), 1});
        expect(u",");
        expression();
        expect(u")");
        tokens_.insert(tokens_.end(), tried.begin(), tried.end());
        tokens_.emplace_back(FunctionCall{findFormulaFunction(u"IF"), 3});
        if (tokens_.size() > longestFormula)
            fail();
    }

    const QString& text_;
    const CellPlace host_;
    qsizetype at_ = 0;
    std::vector<FormulaToken> tokens_;
};

} // namespace

Formula::Formula(const QString& text, CellPlace host) : tokens_(Parser(text, host).parse())
{
    // IFERROR is written out longer than it is typed, and what is written must read back.
    if (this->text(host).size() > longestFormula)
        refuse(text);
}

QString Formula::text(CellPlace host) const
{
    QStringList operands;
    for (const FormulaToken& token : tokens_)
        operands.push_back(tokenText(token, host, operands));
    return u'=' + operands.last();
}

Formula Formula::withRowsInserted(int row, int count, CellPlace host) const
{
    const auto follow = [&](CellReference& reference) {
        const bool targetMoves = reference.seenFrom(host).row >= row;
        reference.place.row += count * (int(targetMoves) - int(!reference.isRowFixed && host.row >= row));
    };
    Formula moved = *this;
    for (FormulaToken& token : moved.tokens_) {
        if (auto* cell = std::get_if<CellReference>(&token)) {
            follow(*cell);
        } else if (auto* range = std::get_if<RangeReference>(&token)) {
            follow(range->first);
            follow(range->last);
        }
    }
    return moved;
}

QString columnLetters(int column)
{
    const QChar last(u'A' + column % letterCount);
    return column < letterCount ? QString(last) : QString(columnLetters(column / letterCount - 1) + last);
}

std::optional<CellPlace> placeNamed(const QString& name)
{
    static const QRegularExpression whole(QRegularExpression::anchoredPattern(a1Pattern));
    const auto match = whole.match(name);
    return match.hasMatch() ? std::optional(placeIn(match)) : std::nullopt;
}

QString quotedText(QString text)
{
    return u'"' + text.replace(u"\""_s, u"\"\""_s) + u'"';
}

} // namespace pekova
