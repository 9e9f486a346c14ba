#include "drilldown/ui/Popup.h"

#include "drilldown/SummaryUpkeep.h"
#include "drilldown/ui/GridDialog.h"
#include "platform/Trace.h"

namespace pekova {
namespace {

bool mayShowImportedDetails(const DataFile& file, const PopupQuery& query)
{
    const auto* details = std::get_if<SummaryLines>(&query);
    const auto summary = details ? findSummaryLine(file, details->summaryId) : std::nullopt;
    return !summary || summary->relate != Line::notImported;
}

/// All that a summary's or a budget's details window changes is one transaction, which only OK commits: Cancel gives
/// the file back as it was when the window opened.
PopupResult showUndoably(QWidget* owner, const PopupContext& context, const PopupQuery& query)
{
    Savepoint change(context.file);
    const bool regroups = mayShowImportedDetails(context.file, query);
    const PopupResult result = GridDialog(owner, context, query).showLines();
    if (!result.isAccepted)
        return {};
    if (result.dataChanged) {
        if (regroups && context.regroupSummaries)
            context.regroupSummaries();
        dissolveSummary(context.file, context.services.clock, Line::leftItsSummary);
    }
    change.commit();
    return result;
}

} // namespace

PopupResult openPopup(QWidget* owner, const PopupContext& context, const PopupQuery& query)
{
    const Trace trace("openPopup");
    const bool isWritable = context.file.isWritable();
    PopupResult result;
    guarded(context.services.prompts, [&] {
        if (isWritable && (hasRole<SummaryLines>(query) || hasRole<BudgetLines>(query)))
            result = showUndoably(owner, context, query);
        else
            result = GridDialog(owner, context, query).showLines();
    });
    return result;
}

void openPopupOver(LedgerSession& caller, QWidget* owner, PopupContext context, const PopupQuery& query)
{
    context.sort = caller.rows().view().sort;
    // Whoever is behind the caller hears of it from the caller. The lines behind a sum are stored as they change, so
    // the caller reads them at once; the other roles' changes are settled when their window closes.
    context.refreshed = {};
    if (hasRole<ReportLines>(query)) {
        context.refreshed = [&caller] {
            caller.forgetUndo();
            caller.reload();
        };
    }
    // While the window was open, another program may have added kinds or types, which the caller then offers too.
    if (!openPopup(owner, context, query).dataChanged)
        return caller.reloadClassification();
    caller.forgetUndo();
    caller.reload();
    emit caller.stored();
}

PopupResult openPopup(QWidget* owner, Services services, const QString& path, OpenFile::Mode mode,
                      const ReportLines& query, const std::function<void()>& refreshed)
{
    std::unique_ptr<OpenFile> opened;
    guarded(services.prompts, [&] { opened = OpenFile::open(path, services.prompts, {.mode = mode}); });
    if (!opened)
        return {};
    return openPopup(owner,
                     {.services = services, .file = opened->file(), .filePath = opened->path(), .refreshed = refreshed},
                     query);
}

} // namespace pekova
