#pragma once

#include "accounts/BalanceZone.h"
#include "drilldown/PopupQuery.h"
#include "reports/RowTree.h"

namespace pekova {

struct ReportCell {
    std::optional<double> amount;
    /// Shown in place of an amount.
    QString text;
    /// Its CSS class.
    QString look;
    /// Of a balance.
    std::optional<BalanceZone> zone;
    bool isLink = false;

    static ReportCell ofBalance(double amount, BalanceZone zone);
    static ReportCell ofSurplus(double amount);
};

struct ReportRow {
    enum class Role { Opening, Item, CategoryTotal, SideTotal, Surplus, Cumulative, Credit, Gap };

    Role role = Role::Item;
    /// Its id names the row in the page's clicks. Of a total, it holds what the items above have in common.
    ReportItem item;
    std::vector<ReportCell> cells;
    /// Of a total: the items that it adds up.
    ReportLines::Counted counted;

    /// A row of balances, without cells yet.
    static ReportRow of(Role role);

    /// The query for the lines behind its sums; the caller adds the days and the file's terms.
    ReportLines lines() const;
};

struct ReportHeading {
    QString text;
    /// What a worksheet shows in place of the text.
    OptionalDate date;
    bool isLink = false;
};

/// A click in a report's page. Columns count from 0, the total column among them.
struct ReportClick {
    /// Null for a heading.
    const ReportRow* row = nullptr;
    int column = 0;

    bool isOnZero() const;
};

/// A finished report, as its page, its print and its worksheet all show it.
struct ReportTable {
    /// A line each.
    QStringList title;
    std::vector<ReportHeading> headings;
    std::vector<ReportRow> rows;
    /// The day of the opening balance, which stands in the total column.
    OptionalDate openingDate;
    /// Classes of styles/report.css: "periods", "treasurer", "wide" for columns of files, "details", "comparison".
    QString look;
    /// Of the name column in pixels, before the zoom of a page of periods or the treasurer's; empty where the widest
    /// name decides.
    std::optional<int> nameWidth;
    int columnsPerPrintPage = 11;
    bool showsSwatches = true;
    bool minusComesFirst = false;
    /// A sum below zero that rounds to no shekel shows "0-".
    bool keepsMinusOfSmallSums = false;
    /// Two thin empty rows close the table, where other reports begin their credit rows.
    bool endsWithSpacer = false;
    /// The same two rows stand between the balances and the credit rows.
    bool spacesCreditRows = false;

    /// Null when the table has no such row.
    const ReportRow* find(ReportRow::Role role) const;
    const ReportRow* sideTotal(Side side) const;

    /// A heading has no row id.
    static QString clickId(const QString& rowId, int column);
    /// Empty when the click was on a page that this table has replaced.
    std::optional<ReportClick> clickAt(const QString& id) const;
    /// A total that the ticked items have changed is written as plain text: its lines are those of the page as it was.
    void unlinkTotals();
};

/// The selected items with the totals of their categories and sides; every cell is a link.
std::vector<ReportRow> sumRows(const RowTree& tree, const ItemSums& sums, const Selection& selection);

/// The ticked items of a side in one column of such rows, also where the side's total is hidden.
double sideSumOf(const std::vector<ReportRow>& rows, Side side, int column);
/// Incomes less expenses in one column of such rows.
double surplusOf(const std::vector<ReportRow>& rows, int column);

/// What a column has beside its sums.
struct ColumnTerms {
    ReportHeading heading;
    /// Without one it opens with the closing balance of the column before it.
    std::optional<double> opening;
    double credit = 0;
    std::function<BalanceZone(double)> openingZone;
    std::function<BalanceZone(double)> closingZone;
};

/// How a table with a total column is laid out around its sums.
struct TableOptions {
    /// Opening: only the opening balance, as for a report that is not by value date.
    enum class Balances { None, Opening, All, WithCredit };

    std::vector<ColumnTerms> columns;
    /// Without terms, the total column has no balances.
    std::optional<ColumnTerms> total;
    bool totalHasLinks = true;
    Balances balances = Balances::WithCredit;
};

/// The width of a name column that holds any name of the tree, measured in Arial of 10 points on a screen of 96 pixels
/// to the inch: 10 pixels wider than the widest kind, type or category total, and never narrower than that beside the
/// label of the credit gap, which a page may show.
int nameColumnWidth(const RowTree& tree);

/// The total column, then one for each column of the sums. The caller gives the table its title and look.
ReportTable buildTable(const RowTree& tree, const ItemSums& sums, const Selection& selection,
                       const TableOptions& options);

} // namespace pekova
