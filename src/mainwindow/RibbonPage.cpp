#include "mainwindow/RibbonPage.h"

#include "core/Html.h"
#include "mainwindow/CommandTable.h"

namespace pekova {
namespace {

using Kind = RibbonItem::Kind;

QString containerId(const RibbonTab& tab)
{
    return QString(tab.id).replace("tab_", "container_");
}

/// The commands of a colour button or of a filter: that of its face, and that of the arrow or switch under it.
std::pair<QString, QString> halvesOf(const RibbonItem& item)
{
    if (item.kind == Kind::ColourButton)
        return {item.id + "_top", item.id + "_bottom"};
    return {"set" + item.id + "Filter", "toggle" + item.id + "Filter"};
}

void writeFace(Html& html, const RibbonItem& item, const QString& id)
{
    const auto face = html.scope(
        "div", {{"id", id}, {"class", item.isNarrow ? "button press narrow" : "button press"}, {"data-click", id}});
    html.glyph(item.glyph);
    if (item.kind == Kind::ColourButton)
        html.element("div", {}, {{"class", "colour"}});
    html.element("div", item.caption, {{"class", "caption"}});
}

void writeHalves(Html& html, const RibbonItem& item)
{
    const auto [upper, lower] = halvesOf(item);
    const bool isFilter = item.kind == Kind::Filter;
    const auto block = html.scope("div", {{"id", item.id}, {"class", isFilter ? "halves filter" : "halves"}});
    writeFace(html, item, upper);
    const auto half = html.scope("div", {{"id", lower}, {"class", "lower press"}, {"data-click", lower}});
    if (isFilter)
        html.element("div", {}, {{"class", "switch"}});
    else
        html.glyph("arrow_drop_down");
}

void writeList(Html& html, const RibbonItem& item)
{
    const auto list = html.scope("div", {{"class", "list"}});
    html.open("select", {{"id", item.id}});
    for (const RibbonItem& choice : item.choices)
        html.element("option", choice.caption, {{"id", choice.id}, {"value", choice.id}});
    html.close().element("div", item.caption, {{"class", "caption"}});
}

void writeGroup(Html& html, const RibbonGroup& group)
{
    const auto frame = html.scope("div", {{"class", "group"}});
    html.open("div", {{"class", "items"}});
    for (const RibbonItem& item : group.items) {
        if (item.kind == Kind::Button)
            writeFace(html, item, item.id);
        else if (item.kind == Kind::List)
            writeList(html, item);
        else
            writeHalves(html, item);
    }
    html.close().element("div", group.caption, {{"id", group.id}, {"class", "group_text"}});
}

QJsonObject lookOf(CommandState state)
{
    return {{"disabled", !state.isEnabled}, {"checked", state.isChecked}, {"hidden", !state.isVisible}};
}

void addLooks(QJsonObject& looks, const RibbonItem& item, const CommandTable& commands)
{
    QJsonObject look = lookOf(commands.stateBesideNewLine(item.id));
    if (item.kind == Kind::Button) {
        look["caption"] = commands.caption(item.id, item.caption);
    } else if (item.kind == Kind::List) {
        for (const RibbonItem& choice : item.choices)
            looks[choice.id] = lookOf(commands.stateBesideNewLine(choice.id));
        look["disabled"] = false;
    } else {
        const auto [upper, lower] = halvesOf(item);
        looks[upper] = lookOf(commands.stateBesideNewLine(upper));
        looks[lower] = lookOf(commands.stateBesideNewLine(lower));
        look["disabled"] = false;
        look["checked"] = commands.stateBesideNewLine(lower).isChecked;
        look["colour"] = commands.colour(item.id);
    }
    looks[item.id] = look;
}

} // namespace

QString ribbonPage(const std::vector<RibbonTab>& tabs)
{
    Html html;
    html.open("div", {{"id", "tabs"}});
    // The buttons and the file tab act as the mouse button goes down, the other tabs on a click.
    html.element("div", "קובץ", {{"id", "tab_file"}, {"class", "tab press"}, {"data-click", "tab_file"}});
    for (const RibbonTab& tab : tabs)
        html.element("div", tab.caption, {{"id", tab.id}, {"class", "tab"}, {"data-click", tab.id}});
    html.close();
    for (const RibbonTab& tab : tabs) {
        const auto container = html.scope("div", {{"id", containerId(tab)}, {"class", "container"}});
        for (const RibbonGroup& group : tab.groups)
            writeGroup(html, group);
    }
    return html.page({.styles = {"styles/ribbon.css"}, .scripts = {"scripts/ribbon.js"}});
}

QJsonObject ribbonLooks(const std::vector<RibbonTab>& tabs, const QString& openTab, const CommandTable& commands)
{
    QJsonObject looks;
    for (const RibbonTab& tab : tabs) {
        const bool isOpen = tab.id == openTab;
        looks[tab.id] = lookOf({.isEnabled = commands.isAllowed(tab.id), .isChecked = isOpen});
        looks[containerId(tab)] = QJsonObject{{"checked", isOpen}};
        if (!isOpen)
            continue;
        for (const RibbonGroup& group : tab.groups) {
            if (!group.id.isEmpty())
                looks[group.id] = QJsonObject{{"caption", commands.caption(group.id, group.caption)}};
            for (const RibbonItem& item : group.items)
                addLooks(looks, item, commands);
        }
    }
    return looks;
}

} // namespace pekova
