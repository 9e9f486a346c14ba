#pragma once

#include "platform/Literals.h"

#include <compare>
#include <optional>

namespace pekova {

enum class Side { Income, Expense };

/// A line's kind: a side and a number. Kinds compare as their list runs, incomes first.
struct Kind {
    Side side = Side::Income;
    int number = 0;

    /// Digits with a sign before or after them.
    static std::optional<Kind> parse(QStringView text);

    bool isIncome() const { return side == Side::Income; }
    /// As a data file stores it: "+5".
    QString stored() const;
    /// As the user sees it: "5+".
    QString shown() const;

    auto operator<=>(const Kind&) const = default;
};

/// A sign at one end of the text moves to the other end: "-5" becomes "5-" and back. Other texts stay as they are.
QString flipKindSign(const QString& text);

} // namespace pekova
