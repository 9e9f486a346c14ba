#include "widgets/HelpPages.h"

#include "core/Prompts.h"
#include "core/Settings.h"

#include <QDesktopServices>
#include <QUrl>

namespace pekova {
namespace {

/// The customer zone always gets its four keys; the credentials are empty until they are set up.
QString customerQuery(const Settings& settings)
{
    return "user=" + QUrl::toPercentEncoding(settings.value("server", "customerUser")) +
           "&pass=" + QUrl::toPercentEncoding(settings.value("server", "customerPassword")) + "&x=21&y=8";
}

QString pathOf(HelpPage page, const Settings& settings)
{
    static const std::map<HelpPage, QString> paths{{HelpPage::Manual, "/pekova/manual.asp"},
                                                   {HelpPage::BankSync, "/pekova/manual.asp?pageid=15"},
                                                   {HelpPage::CommonProblems, "/pekova/manual.asp?PageId=88"},
                                                   {HelpPage::RemoteSupport, "/docs/ShowMyPC.exe"},
                                                   {HelpPage::SupportForm, "/pekova/support.asp"},
                                                   {HelpPage::Forum, "/forums/Forums_forum.asp?ForumId=3"},
                                                   {HelpPage::SupportRequest, "/support/support-request"}};
    return page == HelpPage::Customers ? "/pekova/clientszone.asp?" + customerQuery(settings) : paths.at(page);
}

} // namespace

void openHelpPage(Services services, HelpPage page)
{
    const Settings& settings = services.settings;
    QString site = settings.value("server", "site").trimmed();
    if (page == HelpPage::SupportForm)
        site = settings.value("server", "supportSite", site).trimmed();
    if (site.endsWith(u'/'))
        site.chop(1);

    if (site.isEmpty())
        services.prompts.inform("כתובת אתר העזרה והתמיכה לא הוגדרה");
    else if (!QDesktopServices::openUrl(QUrl(site + pathOf(page, settings))))
        services.prompts.warn("לא ניתן לפתוח את הדפדפן");
}

} // namespace pekova
