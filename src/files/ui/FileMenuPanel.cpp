#include "files/ui/FileMenuPanel.h"

#include "core/RecentFiles.h"

#include <QApplication>
#include <QMouseEvent>

namespace pekova {
namespace {

constexpr int menuWidth = 204;

} // namespace

FileMenuPanel::FileMenuPanel(Services services, QWidget* parent)
    : PageView("wbFileManager", parent), services_(services)
{
    hide();
    // It takes the focus when it opens, but Tab never stops in it.
    setFocusPolicy(Qt::ClickFocus);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (isVisible() && now && now != this && !isAncestorOf(now))
            hideItself();
    });
    connect(this, &PageView::clicked, this, [this](const QString& id) {
        const bool isMissingFile = id.startsWith(recentFilePrefix) && !QFile::exists(id.mid(recentFilePrefix.size()));
        if (lists(id) && id != u"clearfiles" && id != u"convert" && !isMissingFile)
            hide();
    });
}

void FileMenuPanel::open(FileMenuHost host, const QRect& area)
{
    Html html;
    const FileMenu menu = mainWindowMenu(host);
    ids_.clear();
    for (const FileMenuItem& item : menu)
        ids_ << item.id;
    // The recent files stand under "open", with the link that clears them.
    if (ids_.contains(u"open"_s))
        ids_ << u"clearfiles"_s;
    writeFileMenu(html, menu, loadRecentFiles(services_.settings));
    writeLogoArea(html);
    if (const QString page = html.page(fileMenuHead("menu")); page != this->html())
        setPage(page);
    setGeometry(area.right() - menuWidth + 1, area.top(), menuWidth, area.height());
    raise();
    show();
    setFocus();
    qApp->installEventFilter(this);
}

bool FileMenuPanel::lists(const QString& id) const
{
    return id.startsWith(recentFilePrefix) || ids_.contains(id);
}

void FileMenuPanel::toggle(FileMenuHost host, const QRect& area)
{
    if (std::exchange(justHidden_, false))
        return;
    if (isVisible())
        hide();
    else
        open(host, area);
}

void FileMenuPanel::hideItself()
{
    hide();
    justHidden_ = true;
}

bool FileMenuPanel::eventFilter(QObject* target, QEvent* event)
{
    // The type comes first: this sees every object's events, also those of objects still being built or destroyed.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::Resize)
        return false;
    const auto* widget = qobject_cast<QWidget*>(target);
    if (!widget || widget->window() != window())
        return false;
    // A press where nothing takes the focus, such as the ribbon's page, takes the menu away as well.
    if (type == QEvent::MouseButtonPress &&
        !rect().contains(mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint())))
        hideItself();
    else if (type == QEvent::Resize && widget == window())
        hide();
    return false;
}

void FileMenuPanel::hideEvent(QHideEvent*)
{
    qApp->removeEventFilter(this);
}

} // namespace pekova
