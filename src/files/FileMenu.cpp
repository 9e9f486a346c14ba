#include "files/FileMenu.h"

#include "core/Texts.h"
#include "platform/Folders.h"

namespace pekova {
namespace {

const FileMenuItem openItem{"open", "פתח", "folder_open"};
const FileMenuItem newItem{"new", "פקובה חדש", "note_add"};
const FileMenuItem mergedItem{"mergedpekova", "מסך חשבונות מאוחד", "account_balance"};
const FileMenuItem exitItem{"exit", "יציאה", "power_settings_new"};

FileMenuItem inNewGroup(FileMenuItem item)
{
    item.startsGroup = true;
    return item;
}

void writeRecentFiles(Html& html, const QStringList& recentFiles)
{
    const auto block = html.scope("div", {{"id", "lastfilesdiv"}});
    html.open("div", {{"class", "heading"}}).element("span", "פקובהים אחרונים", {{"id", "lastfiles"}});
    html.element("a", "נקה", {{"id", "clearfiles"}, {"data-click", "clearfiles"}}).close();
    for (auto path = recentFiles.rbegin(); path != recentFiles.rend(); ++path) {
        const auto entry = html.scope(
            "div", {{"class", "pekovafile"}, {"data-click", recentFilePrefix.toString() + *path}, {"title", *path}});
        html.element("div", fixQuotes(getFileTitle(*path)), {{"class", "pekovafilename"}});
        html.element("div", shownPath(path->left(path->lastIndexOf(u'/') + 1)), {{"class", "pekovafilepath ltr"}});
    }
}

} // namespace

FileMenu openingMenu()
{
    return {openItem,
            newItem,
            inNewGroup(mergedItem),
            inNewGroup({"gizbary", "דוח גזברי", "summarize"}),
            inNewGroup({"ImportProccess", "הגדרות יבוא אוטומטי", "published_with_changes"}),
            inNewGroup({"configurations", "הגדרות", "settings"}),
            inNewGroup(exitItem)};
}

FileMenu mainWindowMenu(FileMenuHost host)
{
    const FileMenuItem print{"printpekova", "הדפס", "print"};
    const FileMenuItem close{"close", "סגור פקובה", "close"};
    if (host == FileMenuHost::MergedFull)
        return {print, close};

    FileMenu menu = {
        openItem, newItem, {"convert", "המר מפקובה 2003", "upgrade"}, {"newscenario", "צור תרחיש", "alt_route"}};
    if (host == FileMenuHost::WritableFile)
        menu.push_back({"exitwithoutsaving", "צא ללא שמירה", "undo"});
    menu.insert(
        menu.end(),
        {inNewGroup(print), {"saveaspdf", "שמור כ- PDF", "picture_as_pdf"}, mergedItem, inNewGroup(close), exitItem});
    return menu;
}

void writeFileMenu(Html& html, const FileMenu& menu, QStringList recentFiles)
{
    recentFiles.removeAll(QString());
    const auto column = html.scope("div", {{"class", "Filesdiv"}});
    for (const FileMenuItem& item : menu) {
        if (item.startsGroup)
            html.element("div", {}, {{"class", "Seperator"}});
        const bool isOpen = item.id == openItem.id;
        html.open("div", {{"id", item.id}, {"class", isOpen ? "OpenPekova" : "MenuNormal"}, {"data-click", item.id}});
        html.glyph(item.glyph).text(item.caption).close();
        if (isOpen && !recentFiles.isEmpty())
            writeRecentFiles(html, recentFiles);
    }
}

void writeLogoArea(Html& html)
{
    const auto area = html.scope("div", {{"id", "bglogodiv"}, {"class", "bglogodiv"}});
    html.open("div", {{"id", "logodiv"}, {"class", "logodiv"}}).glyph("insights").text("פקובה מזומנים").close();
}

PageHead fileMenuHead(const QString& bodyClass)
{
    return {.styles = {"styles/file-menu.css"}, .scripts = {"scripts/file-menu.js"}, .bodyClass = bodyClass};
}

} // namespace pekova
