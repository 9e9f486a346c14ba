#include "mainwindow/ui/PopupProcess.h"

#include "classification/Classification.h"
#include "drilldown/ui/Popup.h"
#include "import/ImportedLines.h"
#include "ledger/LineStore.h"
#include "mainwindow/ui/LedgerProcess.h"
#include "platform/Failure.h"
#include "platform/Mailbox.h"

#include <QScopeGuard>

namespace pekova {
namespace {

/// In place of a kind or a type.
constexpr int allExpenses = 8888;
constexpr int allIncomes = 9999;
/// From here on, a type's number is the place of a category in its list.
constexpr int firstCategory = 100000;

template <typename Value>
Value checked(const std::optional<Value>& value)
{
    if (!value)
        throw PlainFailure(u"wrong option"_s);
    return *value;
}

template <typename Entry>
int numberAt(const std::vector<Entry>& list, int place)
{
    return checked(place >= 0 && place < std::ssize(list) ? std::optional(list[place].num) : std::nullopt);
}

ReportLines reportLinesOf(const CommandLine& command, const DataFile& file)
{
    using Style = ReportLines::Style;
    const auto style = Style(command.reportStyle);
    ReportLines query{.style = style >= Style::DayIncomes && style <= Style::DaySummary ? style : Style::DayLines,
                      .from = command.reportFromDate,
                      .to = command.reportToDate,
                      .detail = command.reportDetail,
                      .isMerged = command.isMerged,
                      .conversion = command.reportConversion};
    const int code = style == Style::ByType ? command.reportTypeNum : command.reportKindList.toInt();
    if (code == allExpenses || code == allIncomes) {
        query.side = code == allIncomes ? Side::Income : Side::Expense;
    } else if (style == Style::ByType && code < firstCategory) {
        query.typeNum = numberAt(Classification::load(file).types, code);
    } else if (style == Style::ByType) {
        query.categoryNum = numberAt(Classification::load(file).categories, code - firstCategory);
    } else if (style == Style::ByKind) {
        query.kinds.push_back(checked(Kind::parse(QString(command.reportKindList).remove(u'\''))));
    } else if (style == Style::ByKindsAndDetail) {
        for (const QString& kind : quotedListItems(command.reportKindList))
            query.kinds.push_back(checked(Kind::parse(kind)));
        query.namesNoKind = query.kinds.empty();
    }
    // The other styles show the lines of one day, narrowed by their style alone.
    return query;
}

BudgetLines markedBudget(const DataFile& file, LineTable table)
{
    const QString sql = u"SELECT TzefiID FROM %1 WHERE IndTzefi AND zee LIKE 'coord%'"_s.arg(tableName(table));
    return {.budgetId = file.value<qint64>(sql).value_or(0), .isOfReconciliation = table == LineTable::Temporary};
}

PopupQuery queryOf(const CommandLine& command, const DataFile& file)
{
    if (command.role == Role::Detail)
        return reportLinesOf(command, file);
    if (command.role == Role::SummaryDetail)
        return SummaryLines{command.summaryLineId};
    const auto step = [&](SyncLines::Step step) {
        return SyncLines{.step = step,
                         .table = LineTable::Temporary,
                         .mustSayNoNewTrans = command.popup == PopupWord::UnmatchedLedgerLinesOnly};
    };
    switch (command.popup) {
    case PopupWord::SyncLines:
        return step(SyncLines::Step::SeveralLinesLink);
    case PopupWord::UnmatchedBankLines:
        return step(SyncLines::Step::UnmatchedBankLines);
    case PopupWord::BadLines:
        return BadLines{};
    case PopupWord::BudgetDetails:
        return markedBudget(file, LineTable::Ledger);
    case PopupWord::BudgetDetailsInSync:
        return markedBudget(file, LineTable::Temporary);
    case PopupWord::UnmatchedLedgerLines:
    case PopupWord::UnmatchedLedgerLinesOnly:
        break;
    }
    return step(SyncLines::Step::UnmatchedLedgerLines);
}

} // namespace

void runPopupProcess(Services services, const CommandLine& command)
{
    const bool isOfReport = command.role == Role::Detail;
    PopupResult result;
    // However it ends, and only once the file is released.
    const QScopeGuard answer([&] {
        Mailbox::send(command.callerHandle, isOfReport ? (result.dataChanged ? u"closed"_s : u"nochange"_s)
                                                       : (result.isAccepted ? u"pekova OK"_s : u"pekova CLOSED"_s));
    });
    const auto opened = openFileOf(command, services.prompts, true);
    if (!opened)
        return;
    PopupContext context{.services = services,
                         .file = opened->file(),
                         .filePath = opened->path(),
                         .isProcessWindow = true,
                         .readsAnotherWindowsFile = command.writeStatus == WriteStatus::ReportOfWritable};
    context.regroupSummaries = [&] { regroupImportedSummaries(opened->file(), services.clock); };
    if (isOfReport)
        context.refreshed = [&] { Mailbox::send(command.callerHandle, u"refresh"_s); };
    result = openPopup(nullptr, context, queryOf(command, opened->file()));
}

} // namespace pekova
