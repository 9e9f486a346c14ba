#include "drilldown/PopupReader.h"

#include "accounts/Conversion.h"
#include "core/DataFile.h"
#include "core/Schema.h"
#include "core/Texts.h"
#include "ledger/LedgerLoad.h"
#include "ledger/LineStore.h"
#include "ledger/Repairs.h"
#include "ledger/ResetLine.h"
#include "platform/Trace.h"

namespace pekova {
namespace {

std::vector<Line> linesOfDays(const DataFile& file, const ReportLines& query)
{
    if (!query.takesRange())
        return readLines(file, LineTable::Ledger, dayOf(u"[date]"_s) + u" = ?"_s, {query.from.value_or(QDate())});
    if (!query.from)
        return readLines(file, LineTable::Ledger);
    return readLines(file, LineTable::Ledger, dayOf(dateExpression(query.dateColumn)) + u" BETWEEN ? AND ?"_s,
                     {*query.from, query.to.value_or(*query.from)});
}

std::vector<Line> linesWithIds(const DataFile& file, LineTable table, const std::vector<qint64>& ids)
{
    QStringList numbers;
    for (const qint64 id : ids)
        numbers << QString::number(id);
    return readLines(file, table, u"id IN (SELECT value FROM json_each(?))"_s, {u"[%1]"_s.arg(numbers.join(u','))});
}

std::optional<Side> sideWanted(const ReportLines& query)
{
    if (query.style == ReportLines::Style::DayIncomes)
        return Side::Income;
    return query.style == ReportLines::Style::DayExpenses ? Side::Expense : query.side;
}

bool belongsTo(const ReportLines& query, const Line& line, const Classification& lists)
{
    if (query.namesNoKind)
        return false;
    const TypeRecord* type = lists.findType(line.typeNum);
    // The reports of a range count only the lines whose type they know.
    if (query.takesRange() && lists.hasTypes() && !type)
        return false;
    if (const auto side = sideWanted(query)) {
        const bool isByType = query.style == ReportLines::Style::ByType && type;
        if (!line.kind || (isByType ? type->side : line.kind->side) != side)
            return false;
    }
    const auto isAmong = [](const auto& list, const auto& value) {
        return list.empty() || std::ranges::count(list, value) > 0;
    };
    if (query.isDetailExact && fixQuotes(line.detail) != fixQuotes(query.detail))
        return false;
    return isAmong(query.counted.kinds, line.kind) && isAmong(query.counted.types, line.typeNum) &&
           isAmong(query.kinds, line.kind) && (!query.typeNum || query.typeNum == line.typeNum) &&
           (!query.categoryNum || (type && query.categoryNum == type->categoryNum)) &&
           (query.detail.isEmpty() || line.detail.compare(fixQuotes(query.detail), Qt::CaseInsensitive) == 0);
}

void convert(std::vector<Line>& lines, const ReportLines& query, const Settings& settings)
{
    const bool exchanges = query.accountCurrency && query.viewCurrency;
    const ExchangeRates rates = exchanges ? ExchangeRates::load(settings) : ExchangeRates();
    for (Line& line : lines) {
        line.isConverted = true;
        for (double* amount : {&line.in, &line.out, &line.realtzefi}) {
            *amount = reallyConvNum(*amount, query.conversion);
            if (exchanges && line.date)
                *amount = rates.convert(*amount, *query.accountCurrency, query.viewCurrency, *line.date);
        }
    }
}

/// Reads each role's lines.
struct Reader {
    Services services;
    DataFile& file;

    Ledger operator()(const ReportLines& query) const
    {
        if (!query.isMerged)
            tellOfResetMarks();
        Ledger ledger = readLedger(file, linesOfDays(file, query));
        // First, so that a line of no valid kind counts where it is now shown.
        classifyLinesOfUnknownKind(services, file, ledger);
        std::erase_if(ledger.lines, [&](const Line& line) { return !belongsTo(query, line, ledger.classification); });
        sortCanonically(ledger.lines);
        if (query.isMerged)
            convertMergedLines(services, file, ledger, MergedView::DrillDown);
        else if (query.converts())
            convert(ledger.lines, query, services.settings);
        return ledger;
    }

    Ledger operator()(const SyncLines& query) const
    {
        if (query.step == SyncLines::Step::UnmatchedBankLines)
            tellOfResetMarks();
        return inCanonicalOrder(query.ids ? linesWithIds(file, query.table, *query.ids)
                                          : readLines(file, query.table, u"zee LIKE 'coord%'"_s));
    }

    Ledger operator()(const BadLines& query) const
    {
        tellOfResetMarks();
        // An amount that is no number is shown as it is stored, for the user to type it.
        Ledger ledger = readLedger(file, readLines(file, query.table, badLinesCondition()));
        // Shown to be corrected, as every other bad line is.
        classifyLinesOfUnknownKind(services, file, ledger);
        std::ranges::stable_sort(ledger.lines, {}, &Line::date);
        return ledger;
    }

    Ledger operator()(const BudgetLines& query) const
    {
        tellOfResetMarks();
        std::vector<Line> lines;
        // Older files may hold 0 where a line has no link.
        if (query.budgetId <= 0)
            return inCanonicalOrder(std::move(lines));
        for (const LineTable table : {LineTable::Ledger, LineTable::History, LineTable::SummaryDetails})
            std::ranges::move(readLines(file, table, u"LinkTzefiID = ?"_s, {query.budgetId}),
                              std::back_inserter(lines));
        Ledger ledger = inCanonicalOrder(std::move(lines));
        // A budget's lines come from three tables, and are listed by date and then by their kinds as written.
        std::ranges::stable_sort(ledger.lines, [](const Line& a, const Line& b) {
            const auto kindOf = [](const Line& line) { return line.kind ? line.kind->stored() : QString(); };
            if (a.date != b.date)
                return a.date < b.date;
            if (const int byKind = kindOf(a).compare(kindOf(b), Qt::CaseInsensitive))
                return byKind < 0;
            if (const int byDetail = a.detail.compare(b.detail, Qt::CaseInsensitive))
                return byDetail < 0;
            return std::tie(a.in, a.out, a.ref.id) < std::tie(b.in, b.out, b.ref.id);
        });
        return ledger;
    }

    Ledger operator()(const SummaryLines& query) const
    {
        tellOfResetMarks();
        Ledger ledger =
            inCanonicalOrder(readLines(file, LineTable::SummaryDetails, u"summaryid = ?"_s, {query.summaryId}));
        std::ranges::stable_sort(ledger.lines, [](const Line& a, const Line& b) {
            return a.detail.compare(b.detail, Qt::CaseInsensitive) < 0;
        });
        return ledger;
    }

    /// A file mended by hand may hold more than one reset line, or none; the reading goes on.
    void tellOfResetMarks() const
    {
        if (const size_t marks = readResetMarks(file).size(); marks != 1)
            services.prompts.show({.text = u"number of ipus lines in DB is %1"_s.arg(marks),
                                   .icon = Message::Icon::None,
                                   .title = u" "_s,
                                   .readsLeftToRight = true});
    }

    Ledger inCanonicalOrder(std::vector<Line> lines) const
    {
        sortCanonically(lines);
        Ledger ledger = readLedger(file, std::move(lines));
        classifyLinesOfUnknownKind(services, file, ledger);
        return ledger;
    }
};

/// A window that may not write is refused each repair that a line needs, and says so, and shows the line mended. True
/// when one was.
bool refuseRepairs(Prompts& prompts, std::vector<Line>& lines)
{
    bool wasRefused = false;
    for (Line& line : lines) {
        for (const auto& [column, field] : {std::pair{u"confirm"_s, &line.confirm}, {u"uniqueid"_s, &line.uniqueId}}) {
            if (!field->isEmpty())
                continue;
            const QString statement =
                u"UPDATE %1 set %2 = ' ' WHERE id = %3"_s.arg(tableName(line.ref.table), column).arg(line.ref.id);
            prompts.show({.text = u"error: function Form_Load is trying to update in read only, query is: -->"_s +
                                  statement + u"<--"_s,
                          .icon = Message::Icon::None,
                          .readsLeftToRight = true});
            *field = u" "_s;
            wasRefused = true;
        }
    }
    return wasRefused;
}

} // namespace

QString dateExpression(ReportDate column)
{
    // The mark of older files for no date counts as none, as it does where the lines are read.
    static const QString none = storedNoDate.toString(Qt::ISODate);
    static const QString original = u"nullif(origDate, '%1')"_s.arg(none);
    static const QString reference = u"nullif(refDate, '%1')"_s.arg(none);
    static const std::array expressions{u"[date]"_s, original, reference, u"ifnull(%1, [date])"_s.arg(reference),
                                        u"ifnull(%1, %2)"_s.arg(reference, original)};
    return expressions[static_cast<size_t>(column)];
}

Ledger readPopupLines(Services services, DataFile& file, const PopupQuery& query, bool& wasRefused)
{
    // Traced under the name of the window's load, which it is part of.
    const Trace trace("Form_Load");
    if (file.isWritable())
        guarded(services.prompts, [&] { applyAutoPairs(file); });
    Ledger ledger = std::visit(Reader{services, file}, query);
    findTypedLine(services, file, ledger);
    const auto* report = std::get_if<ReportLines>(&query);
    if (report && report->isMerged)
        return ledger;
    if (file.isWritable())
        guarded(services.prompts, [&] { mendReadLines(file, ledger.lines); });
    else
        wasRefused = refuseRepairs(services.prompts, ledger.lines) || wasRefused;
    return ledger;
}

std::optional<LineRef> findBalancingLine(const DataFile& file, const SyncLines& query)
{
    const auto id = query.balancingLineId || query.ids
                        ? query.balancingLineId
                        : file.value<qint64>(u"SELECT id FROM %1 WHERE zee = 'coord0'"_s.arg(tableName(query.table)));
    return id ? std::optional(LineRef{query.table, *id}) : std::nullopt;
}

} // namespace pekova
