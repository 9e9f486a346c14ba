#pragma once

#include "core/Html.h"

#include <QJsonArray>
#include <QWidget>

class QWebEngineView;

namespace pekova {

class Page;

/// Shows a generated page and reports its clicks. The browser engine starts only after the view was first painted,
/// so no window waits for it; whatever is asked before that is done, in order, once the page is there. With the focus
/// policy Qt::NoFocus, a click in the page leaves the focus where it is.
class PageView : public QWidget {
    Q_OBJECT

public:
    /// Back goes to the scroll that the place had when it was last shown; ToStart forgets those of all places.
    enum class Scroll { ToStart, Keep, Back };

    explicit PageView(const QString& name, QWidget* parent = nullptr);

    /// Shows a document that Html::page wrote. Changes that still waited for the previous one are dropped.
    void setPage(const QString& html, Scroll scroll = Scroll::ToStart);
    const QString& html() const { return html_; }
    /// Names what the next pages show, such as one of several tables of a report, so that each keeps its own scroll.
    void setPlace(const QString& place) { place_ = place; }
    bool isReady() const { return ready_; }

    /// Replaces what the element with that id holds.
    void setContent(const QString& id, const Html& content);
    /// Gives a class to, or takes it from, all elements that the CSS selector finds.
    void setClass(const QString& selector, const QString& className, bool on);
    /// Calls a function of the page's own script.
    void call(const QString& function, const QJsonArray& arguments = {});

    /// Null until the engine has started.
    Page* page() const { return page_; }
    QSize sizeHint() const override { return {600, 400}; }

signals:
    void ready();
    /// The page could not be loaded, or its process died. The view says so in its place until the next setPage.
    void failed();
    /// The text that the page put into theID. Clicks arrive in order; those that a modal dialog overtook are dropped.
    void clicked(const QString& id);
    /// An http or https link, which the page itself never follows.
    void linkClicked(const QUrl& url);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void createView();
    void pageServed(bool ok);

    QString html_;
    Scroll scroll_ = Scroll::ToStart;
    QString place_;
    QStringList waitingScripts_;
    QWebEngineView* view_ = nullptr;
    Page* page_ = nullptr;
    bool ready_ = false;
    bool failed_ = false;
};

} // namespace pekova
