#include "reports/ui/AccountLines.h"

#include "accounts/MergedAccounts.h"
#include "drilldown/ui/Popup.h"
#include "platform/Folders.h"

namespace pekova {

bool showAccountLines(QWidget* owner, Services services, const OwnFile& own, const MergedAccounts& merged,
                      size_t account, ReportLines query)
{
    const MergedAccount& member = merged.accounts.at(account);
    query.conversion = member.factor;
    query.accountCurrency = member.currency;
    query.viewCurrency = merged.viewCurrency;
    if (own.file && isSameFile(own.path, member.path))
        return openPopup(owner, {services, *own.file, own.path}, query).dataChanged;
    return openPopup(owner, services, member.path, OpenFile::Mode::WriteIfFree, query).dataChanged;
}

} // namespace pekova
