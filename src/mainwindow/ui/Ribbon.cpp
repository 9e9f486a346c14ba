#include "mainwindow/ui/Ribbon.h"

#include "mainwindow/CommandTable.h"
#include "mainwindow/RibbonPage.h"

namespace pekova {
namespace {

constexpr int containerHeight = 91;

} // namespace

Ribbon::Ribbon(CommandTable& commands, int screenWidth, QWidget* parent)
    : PageView("WebBrowserRibbon", parent), commands_(commands), tabs_(ribbonLayout(screenWidth))
{
    setFocusPolicy(Qt::NoFocus);
    setFixedHeight(tabsHeight + containerHeight);
    connect(this, &PageView::clicked, this, &Ribbon::press);
    connect(&commands, &CommandTable::changed, this, &Ribbon::showLooks);
    setPage(ribbonPage(tabs_));
    showLooks();
}

void Ribbon::openTab(const QString& id)
{
    if (!commands_.isAllowed(id))
        return;
    openTab_ = id;
    showLooks();
}

void Ribbon::press(const QString& id)
{
    if (beforePress_)
        beforePress_();
    if (std::ranges::count(tabs_, id, &RibbonTab::id) > 0)
        openTab(id);
    else
        commands_.run(id);
}

void Ribbon::showLooks()
{
    if (tabs_.empty())
        return;
    // A tab that is disabled while it is open stays open, and only shows that it is disabled.
    if (std::ranges::count(tabs_, openTab_, &RibbonTab::id) == 0)
        openTab_ = tabs_.front().id;

    const QJsonObject looks = ribbonLooks(tabs_, openTab_, commands_);
    QJsonObject changes;
    for (auto look = looks.begin(); look != looks.end(); ++look) {
        if (looks_.value(look.key()) != look.value()) {
            changes.insert(look.key(), look.value());
            looks_.insert(look.key(), look.value());
        }
    }
    if (!changes.isEmpty())
        call("showLooks", {changes});
}

} // namespace pekova
