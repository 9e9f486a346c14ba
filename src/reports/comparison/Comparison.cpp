#include "reports/comparison/Comparison.h"

#include "accounts/MergedAccounts.h"
#include "core/Amounts.h"
#include "core/Prompts.h"
#include "platform/Trace.h"

namespace pekova {
namespace {

using Role = ReportRow::Role;

constexpr int percentColumn = comparedPeriods + 1;

bool haveSameTypes(const Classification& a, const Classification& b)
{
    const auto categoryKey = [](const TypeCategory& each) { return std::tuple(each.num, each.name, each.side); };
    const auto typeKey = [](const TypeRecord& each) {
        return std::tuple(each.num, fixQuotes(each.name), each.categoryNum, each.side);
    };
    return std::ranges::equal(a.categories, b.categories, {}, categoryKey, categoryKey) &&
           std::ranges::equal(a.types, b.types, {}, typeKey, typeKey);
}

QString diffClass(double worsening)
{
    const qint64 agorot = toAgorot(worsening);
    if (agorot == 0)
        return u"nodifftd"_s;
    return agorot > 0 ? u"negdifftd"_s : u"posdifftd"_s;
}

void addChange(ReportRow& row)
{
    const double a = roundAmount(*row.cells[0].amount);
    const double b = roundAmount(*row.cells[1].amount);
    const bool isItem = row.role == Role::Item;
    const bool isSurplus = row.role == Role::Surplus;
    for (ReportCell& cell : row.cells)
        cell.isLink = isItem;
    const bool growthIsBad = isItem && row.item.side == Side::Expense;
    const QString look = isItem || isSurplus ? diffClass(growthIsBad ? b - a : a - b) : QString();
    row.cells.push_back({.amount = b - a, .look = look});
    ReportCell& percent = row.cells.emplace_back();
    if (isSurplus)
        return;
    percent = {.text = percentText(b, a), .look = look};
    if (a != 0)
        percent.amount = (b - a) / std::abs(a);
}

} // namespace

QString periodCaption(int period)
{
    return period == 0 ? u"תקופה א'"_s : u"תקופה ב'"_s;
}

QString periodOrdinal(int period)
{
    return period == 0 ? u"ראשון"_s : u"שני"_s;
}

Classification commonLists(const DataFile& first, const DataFile& second, Prompts& prompts)
{
    Classification lists = Classification::load(first);
    if (&first == &second)
        return lists;
    const Classification other = Classification::load(second);
    const auto kindKey = [](const KindRecord& each) { return std::pair(each.id, each.name); };
    if (lists.kinds.size() != other.kinds.size()) {
        prompts.warn(u"הסיווגים בשני הקבצים אינם זהים, ולכן תבוצע השוואה לפי רשימת הסיווגים הגדולה יותר"_s);
        if (other.kinds.size() > lists.kinds.size())
            lists.kinds = other.kinds;
    } else if (!std::ranges::equal(lists.kinds, other.kinds, {}, kindKey, kindKey)) {
        prompts.warn(u"הסיווגים בשני הקבצים אינם זהים, ולכן תבוצע השוואה לפי רשימת הסיווגים הראשונה"_s);
    }
    if (!haveSameTypes(lists, other)) {
        prompts.warn(u"הסוגים בשני הקבצים אינם זהים, ולכן לא תבוצע השוואה לפי סוגים"_s);
        lists.categories.clear();
        lists.types.clear();
    }
    return lists;
}

QStringList fitComparedRange(DateRange& range, const DataFile& file, int period)
{
    const DateRange lines = LineSource{file}.span().value_or(range);
    QStringList messages;
    if (range.from < lines.from) {
        range = {lines.from, std::max(range.to, lines.from)};
        messages << u"תאריך ההתחלה ה%1 יוזז קדימה אל היום הראשון בו יש תנועות: %2"_s.arg(periodOrdinal(period),
                                                                                         formatDate(range.from));
    }
    if (range.to > lines.to) {
        range = {std::min(range.from, lines.to), lines.to};
        messages << u"תאריך הסיום ה%1 יוזז אחורה אל היום האחרון בו יש תנועות: %2"_s.arg(periodOrdinal(period),
                                                                                        formatDate(range.to));
    }
    return messages;
}

QString percentText(double b, double a)
{
    if (a == 0)
        return u""_s;
    return (b < a ? u"-"_s : u""_s) + formatWholeSum(std::abs(b - a) * 100 / std::abs(a)) + u'%';
}

Comparison::Comparison(const std::array<ComparedPeriod, comparedPeriods>& periods, const Classification& lists,
                       const Settings& settings)
    : sums_(lists, comparedPeriods)
{
    const Trace trace("createReports");
    for (int index = 0; index < comparedPeriods; ++index) {
        const auto& [source, range] = periods[index];
        Period& period = periods_[index];
        period = {source.title(), range, 0, CreditLines::load(source.file)};
        if (source.isMerged)
            period.merged = MergedAccounts::load(source.file, settings);
        const LineSource lines{.file = source.file, .merged = period.merged ? &*period.merged : nullptr};
        sums_.add(lines, range, [index](QDate) { return index; });
        period.opening = lines.balanceBefore(range.from);
    }
}

BalanceZone Comparison::Period::zoneOf(double balance, QDate date) const
{
    if (merged)
        return merged->zoneOfTotal(balance, date);
    // The comparison weighs a period's credit in whole shekels, so that one below half a shekel is none.
    std::optional<double> periodCredit;
    if (const auto highest = credit.periodCreditOn(date); highest && roundHalfEven(*highest) > 0)
        periodCredit = double(roundHalfEven(*highest));
    return balanceZone(balance, credit.mainCredit, periodCredit);
}

ReportTable Comparison::table(Breakdown breakdown, const Selection& selection) const
{
    ReportTable table{.title = {u"השוואה לפי "_s + breakdownWord(breakdown)},
                      .rows = sumRows(sums_.tree(breakdown), sums_.sums(breakdown), selection),
                      .look = u"comparison"_s,
                      .showsSwatches = false,
                      .minusComesFirst = true};
    ReportRow opening = ReportRow::of(Role::Opening);
    ReportRow surplus = ReportRow::of(Role::Surplus);
    ReportRow cumulative = ReportRow::of(Role::Cumulative);
    for (int index = 0; index < comparedPeriods; ++index) {
        const Period& period = periods_[index];
        const DateRange& range = period.range;
        table.title << u"%1: %2 %3"_s.arg(periodCaption(index), period.fileTitle, range.text());
        table.headings.push_back({periodCaption(index)});
        const double net = surplusOf(table.rows, index);
        const double start = period.opening;
        opening.cells.push_back(ReportCell::ofBalance(start, period.zoneOf(start, range.from)));
        surplus.cells.push_back(ReportCell::ofSurplus(net));
        cumulative.cells.push_back(ReportCell::ofBalance(start + net, period.zoneOf(start + net, range.to)));
    }
    table.headings.insert(table.headings.end(), {{u"הפרש"_s}, {u"אחוז"_s}});
    table.rows.push_back(surplus);
    std::ranges::for_each(table.rows, addChange);
    opening.cells.resize(table.headings.size());
    cumulative.cells.resize(table.headings.size());
    table.rows.insert(table.rows.begin(), opening);
    table.rows.push_back(cumulative);
    return table;
}

QString Comparison::exportName(Breakdown breakdown) const
{
    QStringList pieces{u"השוואה לפי "_s + breakdownWord(breakdown)};
    for (int index = 0; const Period& period : periods_) {
        pieces << u"%1_ %2 %3 %4"_s.arg(periodCaption(index++), period.fileTitle, formatDate(period.range.from),
                                        formatDate(period.range.to));
    }
    return pieces.join(u", ").replace(u'/', u'-');
}

ExportJob Comparison::sheet(const ReportTable& table, Breakdown breakdown) const
{
    constexpr int headingRow = 4;
    constexpr int firstColumn = 2;
    constexpr int lastColumn = firstColumn + percentColumn;
    ExportJob job{.kind = ExportKind::Compare, .outputPath = reportExportPath(exportName(breakdown), u".xls"_s)};
    for (int row = 1; row < headingRow; ++row) {
        if (row > 1 || breakdown == Breakdown::Kinds)
            job.cell(row, firstColumn) = SheetCell::ofText(table.title[row - 1]);
        // One column more than the table has, so that a long title is not cut.
        const SheetArea title{row, firstColumn, row, lastColumn + 1};
        job.cell(row, title.right);
        job.script.merge(title).numberFormat(title, textNumberFormat).align(title, Alignment::Centre);
    }
    writeTableValues(job, table, headingRow);
    // A merged file has no one credit line for its sheet to go by: its balances are green from zero up, else red.
    for (int index = 0; index < comparedPeriods; ++index) {
        if (!periods_[index].merged)
            continue;
        for (const int row : {headingRow + 1, headingRow + int(table.rows.size())}) {
            const SheetArea balance = SheetArea::cell(row, firstColumn + index);
            job.cell(row, balance.left).style.textColour = 0;
            job.script.textColourWhen(balance, ConditionTest::AtLeast, u"0"_s, rgb(0, 255, 0))
                .textColourWhen(balance, ConditionTest::LessThan, u"0"_s, rgb(255, 0, 0));
        }
    }
    job.script.numberFormat({headingRow + 2, lastColumn, headingRow + int(table.rows.size()), lastColumn}, u"0%"_s);
    return job;
}

BarChart Comparison::chart(const ReportTable& table, Side side)
{
    const bool isExpenses = side == Side::Expense;
    BarChart chart;
    chart.caption = isExpenses ? u"הוצאות"_s : u"הכנסות"_s;
    chart.series = {{{periodCaption(0), QColor(255, 255, 128)}, {periodCaption(1), QColor(193, 193, 255)}}};
    chart.outerColor = isExpenses ? QColor(255, 187, 187) : QColor(140, 255, 140);
    chart.innerColor = isExpenses ? QColor(255, 206, 206) : QColor(208, 255, 208);
    for (const ReportRow& row : table.rows) {
        if (row.role == Role::Item && row.item.side == side)
            chart.pairs.push_back({row.item.name, {*row.cells[0].amount, *row.cells[1].amount}});
    }
    return chart;
}

} // namespace pekova
