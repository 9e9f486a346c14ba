#pragma once

#include "classification/Kind.h"

#include <QVariantMap>

namespace pekova {

/// A column of a workbook's used range, counted from 1. It is stored as "F3".
struct MappedColumn {
    /// The stored form has room for two digits.
    static constexpr int last = 99;

    /// 0 when the field is not mapped.
    int number = 0;

    explicit operator bool() const { return number > 0; }
    bool operator==(const MappedColumn&) const = default;
};

enum class CardType { None, CashOrBank, Suppliers, Customers };
enum class FilterType { None, Equals, Differs, Contains, Lacks, Empty, NotEmpty };
/// What an amount below zero is, when incomes and expenses share a column.
enum class NegativeValues { SeparateColumns, AreExpenses, AreIncomes };

struct RowFilter {
    MappedColumn column;
    FilterType type = FilterType::None;
    /// Several values have semicolons between them.
    QString value;

    bool operator==(const RowFilter&) const = default;
};

/// What a definition says of its incomes, or of its expenses.
struct ImportSide {
    bool isImported = false;
    MappedColumn column;
    bool isInverted = false;
    /// Kinds are in their stored form.
    QString kind;
    QString tzefiKind;
    /// -1 when none is chosen; a stored definition without one reads 0.
    int typeNum = 0;
    int color = -1;
    bool groupsByDate = false;
    bool groupsByDetail = false;
    /// The details of a summary by date.
    QString summaryDetail;

    bool isGrouped() const { return groupsByDate || groupsByDetail; }
    bool operator==(const ImportSide&) const = default;
};

/// How one workbook becomes ledger lines. A reconciliation from a file keeps its layout in the same form.
struct ImportDefinition {
    int appTypeNum = 0;
    int fileNum = 0;
    QString fileName;
    QString fileDesc;
    CardType cardType = CardType::None;
    /// How far before the reset date open invoices are reviewed; 0 is without limit.
    /// Days before the reset date whose rows are reviewed; none is no limit, and 0 the reset date alone.
    std::optional<int> paymentDays;
    bool isUsed = false;
    bool indSingleUse = false;

    int beginFromRow = 0;
    MappedColumn fldDate;
    MappedColumn fldRefDate;
    MappedColumn fldConfirm;
    MappedColumn fldDetail;
    MappedColumn fldComment;
    /// In a bank's layout, the balance.
    MappedColumn fldAccount;
    MappedColumn fldUniqueId;
    QString constConfirm;
    QString constDetail;
    NegativeValues negativeValField = NegativeValues::SeparateColumns;
    bool isDescending = false;
    bool calculateBalanceFromEnd = false;

    ImportSide income;
    ImportSide expense;
    /// Only the rows of this account are imported; all when it is empty.
    QString account;
    std::array<RowFilter, 2> filters;

    /// A row that was imported before keeps the user's edits, except as the next two say.
    bool indNewOnly = false;
    bool indNewAmount = false;
    bool indNewDate = false;
    bool indTzefi = false;
    bool indTzefiMoveWhenBudgetEnds = false;

    /// Stored columns that no rule reads, by name. They travel with a copy.
    QVariantMap otherColumns;

    ImportSide& side(Side which) { return which == Side::Income ? income : expense; }
    const ImportSide& side(Side which) const { return which == Side::Income ? income : expense; }
    bool hasPartners() const { return cardType > CardType::CashOrBank; }
    bool hasColumnMapping() const
    {
        return fldDate || fldRefDate || fldConfirm || fldDetail || income.column || expense.column || fldComment ||
               fldAccount || filters[0].column || filters[1].column;
    }
    bool operator==(const ImportDefinition&) const = default;
};

} // namespace pekova
