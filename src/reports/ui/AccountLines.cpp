#include "reports/ui/AccountLines.h"

#include "accounts/MergedAccounts.h"
#include "core/Prompts.h"
#include "drilldown/ui/Popup.h"
#include "platform/Folders.h"

namespace pekova {

bool showAccountLines(QWidget* owner, Services services, const OwnFile& own, const MergedAccounts& merged,
                      size_t account, ReportLines query, const std::function<void()>& refreshed, OpenFile::Mode mode)
{
    const MergedAccount& member = merged.accounts.at(account);
    query.conversion = member.factor;
    query.accountCurrency = member.currency;
    query.viewCurrency = merged.viewCurrency;
    const auto reread = [&] {
        if (refreshed)
            guarded(services.prompts, refreshed);
    };
    if (own.file && isSameFile(own.path, member.path))
        return openPopup(owner, {.services = services, .file = *own.file, .filePath = own.path, .refreshed = reread},
                         query)
            .dataChanged;
    return openPopup(owner, services, member.path, mode, query, reread).dataChanged;
}

} // namespace pekova
