#include "reports/bank/DailyDetail.h"

#include "classification/Classification.h"
#include "core/Amounts.h"
#include "core/Schema.h"
#include "reports/groups/MergedFile.h"

#include <utility>

namespace pekova {
namespace {

constexpr int longestFilesLine = 800;
/// The width of the table in pixels, of which 820 take 29 lines.
constexpr double tablePixels = 975;
constexpr int columnsBeforeAmounts = 5;

/// Incomes and expenses are written as a number is, with a minus before the digits; balances keep it after them.
QString minusFirst(const QString& text)
{
    return text.endsWith(u'-') ? u'-' + text.chopped(1) : text;
}

struct Moves {
    double in = 0;
    double out = 0;
};

class DetailWriter {
public:
    DetailWriter(const MergedFile& group, DateRange range, KindColumn kinds, PrintTable& table)
        : merged_(group.merged()), lists_(Classification::load(group.file())), from_(range.from), kinds_(kinds),
          table_(table), beforeRange_(merged_.accounts.size()), beforeDay_(merged_.accounts.size()),
          ofDay_(merged_.accounts.size())
    {}

    /// Lines come in the order of their dates. One before the range, or of an unknown kind, only moves the balance.
    void take(const Statement& line)
    {
        const auto account = size_t(line.integer(0));
        const QDate date = line.date(1).value_or(QDate());
        const auto kind = Kind::parse(line.text(2));
        if (date != readDay_) {
            for (size_t each = 0; each < ofDay_.size(); ++each)
                beforeDay_[each] += std::exchange(ofDay_[each], 0);
            readDay_ = date;
        }
        if (date >= from_ && kind && lists_.hasKind(*kind)) {
            if (date != date_)
                startDay(date);
            const Moves moves{merged_.convert(account, line.amount(3), date),
                              merged_.convert(account, line.amount(4), date)};
            balance_ += moves.in - moves.out;
            day_ = {day_.in + moves.in, day_.out + moves.out};
            allIn_ += toAgorot(moves.in);
            allOut_ += toAgorot(moves.out);
            addRow({{kinds_ == KindColumn::Names ? lists_.kindName(*kind) : kind->shown()},
                    {formatDate(date)},
                    {merged_.accounts[account].fileName},
                    {line.text(5)},
                    {line.text(6)}},
                   moves);
        }
        const qint64 net = toAgorot(line.amount(3)) - toAgorot(line.amount(4));
        ofDay_.at(account) += net;
        if (date < from_)
            beforeRange_[account] += net;
    }

    void finish()
    {
        closeDay();
        const auto total = [](const QString& text) { return PrintCell{.text = text, .isBold = true}; };
        table_.closingTotals =
            PrintRow{{{.text = u"סה\"כ:"_s, .isBold = true, .span = columnsBeforeAmounts, .isAlignedLeft = true},
                      total(minusFirst(formatWholeSum(fromAgorot(allIn_)))),
                      total(minusFirst(formatWholeSum(fromAgorot(allOut_)))),
                      total(formatSum(balance_))}};
    }

private:
    /// What the accounts held before this day is converted anew, at the rates of this day. The first day opens with
    /// what they held before the range, at the rates of its start; lines of unknown kinds in between count from the
    /// next day on.
    void startDay(QDate date)
    {
        const bool isFirst = !date_.isValid();
        const std::vector<qint64>& held = isFirst ? beforeRange_ : beforeDay_;
        const QDate rateDate = isFirst ? from_ : date;
        closeDay();
        date_ = date;
        day_ = {};
        balance_ = 0;
        for (size_t account = 0; account < held.size(); ++account)
            balance_ += merged_.convert(account, fromAgorot(held[account]), rateDate);
    }

    void closeDay()
    {
        if (!date_.isValid())
            return;
        const double net = roundAmount(day_.in - day_.out);
        PrintRow& row = addRow({{.text = u"סה\"כ יומי לתאריך : "_s + formatDate(date_), .span = 3},
                                {u"עודף/גרעון יומי :"_s},
                                {formatSum(net), net < 0 ? printedExpenseColor : printedIncomeColor}},
                               day_);
        row.border = PrintRow::Border::Framed;
        row.wraps = false;
        for (PrintCell& cell : row.cells)
            cell.isBold = true;
    }

    PrintRow& addRow(std::vector<PrintCell> cells, Moves moves)
    {
        cells.push_back({minusFirst(printedAmount(moves.in)), printedIncomeColor});
        cells.push_back({minusFirst(printedAmount(moves.out)), printedExpenseColor});
        cells.push_back({formatSum(balance_), balanceRgb(merged_.zoneOfTotal(balance_, date_))});
        return table_.rows.emplace_back(PrintRow{std::move(cells)});
    }

    const MergedAccounts& merged_;
    const Classification lists_;
    QDate from_;
    KindColumn kinds_;
    PrintTable& table_;
    /// In each account's own agorot: the lines before the range, those before the day being read, and those of it.
    std::vector<qint64> beforeRange_;
    std::vector<qint64> beforeDay_;
    std::vector<qint64> ofDay_;
    /// The day of the last line read, whatever its kind; and the day whose rows are being written.
    QDate readDay_;
    QDate date_;
    double balance_ = 0;
    Moves day_;
    /// In agorot: the totals add the amounts as the rows show them, so that they agree with the page.
    qint64 allIn_ = 0;
    qint64 allOut_ = 0;
};

} // namespace

PrintTable dailyDetailTable(const MergedFile& group, DateRange range, KindColumn kinds)
{
    const bool hasNames = kinds == KindColumn::Names;
    PrintTable table{.title = accountNames(group.merged(), u", "_s).left(longestFilesLine),
                     .subTitle =
                         u"דו\"ח יומי מפורט לתאריכים : %1 - %2"_s.arg(formatDate(range.to), formatDate(range.from)),
                     .columns = {{u"סיווג"_s, hasNames ? 2145 : 645},
                                 {u"תאריך"_s, 1125, false},
                                 {u"חשבון"_s, 2725},
                                 {u"אסמכתא"_s, 1350},
                                 {u"פירוט"_s, hasNames ? 3075 : 4575},
                                 {u"הכנסה"_s, 1350, false},
                                 {u"הוצאה"_s, 1350, false},
                                 {u"יתרה"_s, 1500, false}},
                     .lineHeight = 14,
                     .fontPixels = 10};
    // A long line of files takes lines from every page; a page ends after the row that finds it full.
    table.linesPerPage = int(roundHalfEven(tablePixels / 820 * 29 - double(table.title.size()) / 74));
    table.pageBreak = PrintTable::PageBreak::AfterFullPage;

    DetailWriter writer(group, range, kinds, table);
    Statement line = group.file().query(
        u"SELECT zee, [date], kind, [in], out, confirm, detail FROM NonConvertedpekova "
        u"WHERE [date] < ? ORDER BY %1, zee, kind, detail, amountOf([in]), amountOf(out), id"_s.arg(dayOf(u"[date]"_s)),
        range.to.addDays(1));
    while (line.next())
        writer.take(line);
    if (!table.rows.empty())
        writer.finish();
    return table;
}

} // namespace pekova
