#pragma once

#include <QWebEnginePage>

namespace pekova {

/// The object that a page's script calls.
class PageBridge : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    Q_INVOKABLE void notify(const QString& id) { emit notified(id); }

signals:
    void notified(const QString& id);
};

/// A generated page, served from memory whatever its size and cut off from the network. Windows use PageView; a Page
/// by itself is for printing.
class Page : public QWebEnginePage {
    Q_OBJECT

public:
    explicit Page(QObject* parent = nullptr);

    /// Loads a document that Html::page wrote. Kept, the scroll is the one that the place had when it was last shown.
    void serve(const QString& html, bool keepScroll = false, const QString& place = {});

signals:
    /// The latest document was loaded, or could not be.
    void served(bool ok);
    void clicked(const QString& id);
    void linkClicked(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    QUrl address_;
    QObject* document_ = nullptr;
    bool isLoading_ = false;
    /// address_ is loaded once the engine is done with the document before it.
    bool isWaiting_ = false;
};

} // namespace pekova
