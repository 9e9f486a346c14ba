#pragma once

#include "core/Services.h"
#include "entry/Constant.h"

#include <span>

namespace pekova {

/// What an edited amount means for budget lines from which something was subtracted already.
/// How a budget transaction's new amount reaches its budget lines. Unchosen: the question was closed without an answer;
/// the amounts go as for the remainder, but a change of the month's end or of a running number writes the lines again.
enum class SumUpdate { Unchosen = -1, Remainder = 1, BeforeSubtractions = 2 };

/// Keeps recurring transactions and their ledger lines in step. Lines up to the reset date are never touched. Each
/// change is all or nothing, gives false when the user cancelled it, and throws Failure.
class ConstantSeries {
public:
    ConstantSeries(DataFile& file, Services services);

    /// `converted` is the ledger line that it was made from, which the user may keep or delete.
    bool add(Constant constant, std::optional<LineRef> converted = {});
    /// `update` matters only to a transaction that is a budget both before and after.
    bool edit(const Constant& before, const Constant& after, SumUpdate update);
    /// Moves the end date. Only new lines get the new amounts.
    bool extend(const Constant& before, const Constant& after);
    /// Asks first when lines would go.
    bool remove(qint64 number);
    /// Asks once for all of them.
    bool removeAll(const std::vector<qint64>& numbers);

private:
    enum class Deletion { ForGood, ToReplace };

    bool settleConverted(LineRef converted);
    void generate(const Constant& constant, OptionalDate after, const std::vector<Line>& replaced = {});
    std::vector<Line> futureLines(qint64 number, OptionalDate after = {}) const;
    QString deleteLines(const std::vector<Line>& lines, Deletion deletion);
    void deleteAfterReset(std::span<const Line> lines);
    QString regenerate(const Constant& before, const Constant& after);
    QString changeStatus(const Constant& before, const Constant& after);
    void updateBudgets(const Constant& before, const Constant& after, SumUpdate update);
    QString shorten(const Constant& before, const Constant& after);
    bool confirms(const QString& warnings) const;
    bool asks(const QString& question) const;

    DataFile& file_;
    Services services_;
    OptionalDate resetDate_;
};

} // namespace pekova
