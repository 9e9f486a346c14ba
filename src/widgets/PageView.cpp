#include "widgets/PageView.h"

#include "widgets/Page.h"
#include "widgets/Theme.h"

#include <QApplication>
#include <QChildEvent>
#include <QJsonDocument>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace pekova {

PageView::PageView(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    (new QVBoxLayout(this))->setContentsMargins({});
}

void PageView::setPage(const QString& html, Scroll scroll)
{
    html_ = html;
    scroll_ = scroll;
    ready_ = false;
    waitingScripts_.clear();
    if (page_)
        load();
    else
        update();
}

void PageView::setContent(const QString& id, const Html& content)
{
    call("((id, markup) => { document.getElementById(id).innerHTML = markup; })", {id, content.markup()});
}

void PageView::setClass(const QString& selector, const QString& className, bool on)
{
    call("((selector, name, on) => document.querySelectorAll(selector).forEach(e => e.classList.toggle(name, on)))",
         {selector, className, on});
}

void PageView::call(const QString& function, const QJsonArray& arguments)
{
    const QString script =
        function + "(..." + QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact)) + ")";
    if (ready_)
        page_->runJavaScript(script);
    else
        waitingScripts_ << script;
}

void PageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), theme::surface);
    if (failed_)
        painter.drawText(rect(), Qt::AlignCenter, "לא ניתן להציג את הדף");
    if (!page_ && !html_.isEmpty())
        QTimer::singleShot(0, this, &PageView::createView);
}

void PageView::load()
{
    page_->serve(html_, scroll_ != Scroll::ToStart, place_);
}

void PageView::createView()
{
    if (page_)
        return;
    page_ = new Page(this);
    view_ = new QWebEngineView(this);
    view_->setPage(page_);
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    view_->setAcceptDrops(false);
    view_->setFocusPolicy(focusPolicy());
    view_->installEventFilter(this);
    view_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout()->addWidget(view_);
    if (focusPolicy() != Qt::NoFocus)
        setFocusProxy(view_);

    connect(page_, &Page::served, this, &PageView::pageServed);
    connect(
        page_, &Page::renderProcessTerminated, this, [this] { pageServed(false); }, Qt::QueuedConnection);
    connect(page_, &Page::linkClicked, this, &PageView::linkClicked);
    connect(page_, &Page::clicked, this, [this](const QString& id) {
        const QWidget* modal = QApplication::activeModalWidget();
        if (isEnabled() && (!modal || modal == window()))
            emit clicked(id);
    });
    load();
}

/// The engine makes the canvas that takes the keys when it first shows a page, with a focus policy of its own, and Tab
/// would then stop in a page that never takes the focus otherwise.
bool PageView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_ && event->type() == QEvent::ChildPolished)
        if (auto* canvas = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            canvas->setFocusPolicy(focusPolicy());
    return QWidget::eventFilter(watched, event);
}

void PageView::pageServed(bool ok)
{
    failed_ = !ok;
    view_->setVisible(ok);
    if (failed_) {
        ready_ = false;
        emit failed();
        return;
    }
    if (QWidget* canvas = view_->focusProxy())
        canvas->setFocusPolicy(focusPolicy());
    ready_ = true;
    for (const QString& script : std::exchange(waitingScripts_, {}))
        page_->runJavaScript(script);
    emit ready();
}

} // namespace pekova
