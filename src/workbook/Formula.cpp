#include "workbook/Formula.h"

#include "platform/Failure.h"
#include "workbook/FormulaFunctions.h"

#include <QRegularExpression>

namespace pekova {
namespace {

constexpr int longestFormula = 1024;
constexpr int longestText = 255;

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
    [[noreturn]] void fail() const { throw Failure(u"הנוסחא אינה תקינה:\n%1"_s.arg(text_)); }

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
        static const QRegularExpression number(uR"(([0-9]+\.?[0-9]*|\.[0-9]+)([Ee][-+]?[0-9]{1,2})?)"_s);
        static const QRegularExpression text(uR"re("((?:[^"]|"")*)")re"_s);
        static const QRegularExpression function(uR"(([A-Za-z][A-Za-z0-9._]*)\s*\()"_s);
        static const QRegularExpression truth(u"(?i)(TRUE)|FALSE"_s);
        if (take(u"(")) {
            expression();
            expect(u")");
            tokens_.emplace_back(FormulaOperator::Parentheses);
        } else if (const auto digits = take(number)) {
            tokens_.emplace_back(CellValue(digits->captured().toDouble()));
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
        static const QRegularExpression pattern(uR"((?i)(\$?)([A-H]?[A-Z])(\$?)([1-9][0-9]{0,4}))"_s);
        const auto match = take(pattern);
        if (!match)
            fail();
        int column = 0;
        for (const QChar letter : match->captured(2).toUpper())
            column = column * 26 + (letter.unicode() - u'A' + 1);
        const bool isColumnFixed = match->capturedLength(1) > 0;
        const bool isRowFixed = match->capturedLength(3) > 0;
        return {{match->captured(4).toInt() - 1 - (isRowFixed ? 0 : host_.row),
                 column - 1 - (isColumnFixed ? 0 : host_.column)},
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

Formula::Formula(const QString& text, CellPlace host) : tokens_(Parser(text, host).parse()) {}

} // namespace pekova
