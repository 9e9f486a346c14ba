#include "files/OpeningPage.h"

#include "files/FileMenu.h"

#include <QDir>

namespace pekova {
namespace {

void writeTopBar(Html& html, const QString& site)
{
    const auto bar = html.scope("div", {{"class", "TopDiv"}});
    html.open("div", {{"class", "LogoDiv"}}).glyph("insights").text("פקובה מזומנים").close();
    const auto links = html.scope("div", {{"class", "StatusDiv"}});
    if (!site.isEmpty()) {
        html.element("a", "דף לקוחות", {{"id", "customers-page"}, {"href", site + "/support/tutorials-and-licensing"}});
        html.element("a", "מדריך הפעלה", {{"id", "guide"}, {"href", site + "/support/guide"}});
        html.element("a", "תמיכה מרחוק", {{"id", "support-request"}, {"href", site + "/support/support-request"}});
    }
    html.element("a", "יציאה", {{"data-click", "exit2"}});
}

/// The item's picture as the page can show it; empty when the item names none or it is not there.
QString pictureOf(const NewsItem& item, const QString& folder)
{
    QFile picture(QDir(folder).filePath(item.pictureFile));
    if (item.pictureFile.isEmpty() || !picture.open(QIODevice::ReadOnly))
        return {};
    return "data:image/png;base64," + picture.readAll().toBase64();
}

void writeLink(Html& html, const QString& caption, const QUrl& link)
{
    if (link.isEmpty())
        html.text(caption);
    else
        html.element("a", caption, {{"href", link.toString(QUrl::FullyEncoded)}});
}

/// A row of news, empty until the news fill it.
void writeNewsRow(Html& html, int slot, const NewsItem* item, const QString& pictureFolder = {})
{
    const QString id = u"infodiv1-2-%1"_s.arg(slot);
    const auto row = html.scope("div", {{"id", id}, {"class", "row"}});
    // A picture that is not there leaves its place empty.
    if (const QString picture = item ? pictureOf(*item, pictureFolder) : QString(); !picture.isEmpty()) {
        html.open("div", {{"id", id + "-right"}, {"class", "picture"}});
        html.single("img", {{"src", picture}, {"alt", ""}});
    } else {
        html.open("div", {{"id", id + "-right"}});
    }
    html.close().open("div", {{"id", id + "-left"}}).open("div", {{"id", id + "-lefttext"}, {"class", "title"}});
    if (item)
        writeLink(html, item->text, item->linkText ? QUrl() : item->link);
    html.close().open("div", {{"id", id + "-leftlink"}});
    if (item && item->linkText)
        writeLink(html, *item->linkText, item->link);
    html.close().close();
}

void writeInformation(Html& html)
{
    const auto panel = html.scope("div", {{"class", "InfoDiv"}});
    html.open("div", {{"class", "welcome"}}).element("h1", "תזרים המזומנים שלך, צעד אחד קדימה");
    html.element("p", "לכל חשבון בנק קובץ משלו: התנועות שהיו, אלה שצפויות, והיתרה בכל יום.");
    html.single("img", {{"src", "/pictures/balance.svg"}, {"alt", ""}}).close();

    html.open("div", {{"id", newsPanelId}});
    for (const int slot : {1, 2})
        writeNewsRow(html, slot, nullptr);
    html.close();

    const auto footer = html.scope("div", {{"id", "infodiv2"}});
    html.element("span", programVersion(), {{"id", "version"}, {"class", "muted"}});
    html.element("a", "בדוק עדכונים", {{"id", "checkupdates"}, {"data-click", "checkupdates"}});
}

} // namespace

QString openingPage(const QStringList& recentFiles, const QString& site)
{
    Html html;
    html.open("div", {{"class", "ContainerDiv"}});
    writeTopBar(html, site);
    html.open("div", {{"class", "card"}});
    writeFileMenu(html, openingMenu(), recentFiles);
    writeInformation(html);
    html.close().close();

    PageHead head = fileMenuHead("MainDiv");
    head.styles << "styles/opening.css";
    return html.page(head);
}

Html newsPanel(const std::vector<NewsItem>& news, const QString& pictureFolder)
{
    Html html;
    // The latest item is always in the second row; a single one leaves the first as it was.
    int slot = 3 - int(news.size());
    if (slot == 2)
        writeNewsRow(html, 1, nullptr, pictureFolder);
    for (const NewsItem& item : news)
        writeNewsRow(html, slot++, &item, pictureFolder);
    return html;
}

} // namespace pekova
