#pragma once

#include "banksync/BankRow.h"
#include "ledger/Budget.h"
#include "ledger/LineStore.h"

namespace pekova {

struct Classification;

/// A budget that a link turned into an actual line, and all that it takes to bring it back.
struct ReleasedBudget {
    Line line;
    std::vector<LineRef> subtractedLines;
    double subtracted = 0;
};

/// Ledger lines and bank rows that are the same money. At least one of its sides is single.
struct RowLink {
    std::vector<LineRef> lines;
    std::vector<int> bankRows;
    std::vector<ReleasedBudget> budgets;
};

/// What a reconciliation changes in the ledger. It works inside the caller's transaction; errors throw Failure.
class LinkWriter {
public:
    LinkWriter(DataFile& file, const Clock& clock, const Classification& lists)
        : file_(file), clock_(clock), lists_(lists), store_(file, clock), budget_(file, clock)
    {}

    Line stored(LineRef line) const;

    /// An unclassified line; an amount below zero is an expense.
    Line plainLine(QDate date, double amount, const QString& detail) const;
    LineRef addLine(QDate date, double amount, const QString& detail)
    {
        return store_.insert(plainLine(date, amount, detail));
    }
    /// How a bank row's reference and description go into its line: trimmed, or as the bank wrote them; a blank either
    /// way when there is none.
    enum class Texts { Trimmed, AsWritten };
    LineRef addLine(const BankRow& row, Texts texts = Texts::Trimmed);
    /// The rows behind a summary line go with it.
    void setDate(LineRef line, QDate date);
    /// Takes a line that the bank did not show past the target date. When the coming reset date passes its former
    /// day, imports no longer own it, unless it is an open invoice.
    void postpone(LineRef line, QDate date, QDate comingResetDate);

    /// A single line takes the bank's amounts and date, and a single row's reference if it has none. Several lines take
    /// only the date. Budget lines become actual ones.
    RowLink link(const std::vector<LineRef>& lines, const std::vector<int>& rows, const BankRows& bank);
    /// Restores the lines from the copy taken when the reconciliation began, and deletes those that it lacks.
    void cancel(const RowLink& link);

private:
    void change(const Line& before, const Line& after);
    ReleasedBudget release(const Line& budgetLine);
    void restore(const ReleasedBudget& released);

    DataFile& file_;
    const Clock& clock_;
    const Classification& lists_;
    LineStore store_;
    Budget budget_;
};

} // namespace pekova
