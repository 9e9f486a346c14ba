#include "reports/ui/ReportClicks.h"

#include "core/Prompts.h"
#include "drilldown/ui/Popup.h"
#include "entry/ui/AddLineDialog.h"
#include "import/ImportedLines.h"

namespace pekova {

void tellMisshapenClick(Prompts& prompts, const QString& title)
{
    prompts.show({.text = u"error in split"_s, .icon = Message::Icon::None, .title = title});
}

std::optional<ReportClick> clickOn(const ReportTable& table, const QString& id, Prompts& prompts, const QString& title)
{
    if (id.isEmpty())
        return {};
    if (id.split(u' ').size() != 2) {
        tellMisshapenClick(prompts, title);
        return {};
    }
    return table.clickAt(id);
}

bool drillDown(QWidget* owner, Services services, const ReportFile& source, const ReportLines& query,
               const std::function<void()>& refreshed)
{
    PopupContext context{.services = services, .file = source.file, .filePath = source.path};
    context.refreshed = [&] { guarded(services.prompts, refreshed); };
    // For the details of a budget, which open over the lines.
    context.regroupSummaries = [&] { regroupImportedSummaries(source.file, services.clock); };
    return openPopup(owner, context, query).dataChanged;
}

bool addLineTo(QWidget* owner, Services services, const ReportFile& source)
{
    // A group's working file is made anew for each report, and a line added to it would be lost.
    if (source.isMerged) {
        services.prompts.warn(u"לא ניתן להוסיף תנועה לקובץ מאוחד"_s);
        return false;
    }
    return showAddLineDialog(owner, services, source.path, {&source.file, source.path});
}

} // namespace pekova
