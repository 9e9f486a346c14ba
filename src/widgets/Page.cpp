#include "widgets/Page.h"

#include "platform/TextFile.h"
#include "widgets/Theme.h"

#include <QBuffer>
#include <QLoggingCategory>
#include <QUrlQuery>
#include <QWebChannel>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include <unistd.h>

namespace pekova {
namespace {

constexpr char scheme[] = "pekova";

/// Answers pekova://app/ with the published documents and with the resources.
class PageServer : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    /// The document is served for as long as its owner lives.
    QUrl publish(const QString& html, QObject* owner)
    {
        const QString path = u"/page/%1"_s.arg(++published_);
        documents_[path] = html.toUtf8();
        connect(owner, &QObject::destroyed, this, [this, path] { documents_.remove(path); });
        return QUrl(u"%1://app%2"_s.arg(scheme, path));
    }

    void requestStarted(QWebEngineUrlRequestJob* job) override
    {
        const QString path = job->requestUrl().path();
        if (documents_.contains(path))
            reply(job, "text/html", documents_[path]);
        else if (path == u"/styles/theme.css")
            reply(job, "text/css", theme::pageVariables().toUtf8());
        else if (QFile resource(u':' + path); resource.open(QIODevice::ReadOnly))
            reply(job, typeOf(path), resource.readAll());
        else
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    }

private:
    static QByteArray typeOf(const QString& path)
    {
        static const QHash<QString, QByteArray> types = {
            {"css", "text/css"}, {"js", "text/javascript"}, {"svg", "image/svg+xml"}, {"png", "image/png"}};
        return types.value(QFileInfo(path).suffix(), "application/octet-stream");
    }

    static void reply(QWebEngineUrlRequestJob* job, const QByteArray& type, const QByteArray& content)
    {
        // The engine reads on another thread, so the buffer must outlast the job.
        auto* buffer = new QBuffer;
        buffer->setData(content);
        connect(job, &QObject::destroyed, buffer, &QObject::deleteLater);
        job->reply(type, buffer);
    }

    QHash<QString, QByteArray> documents_;
    int published_ = 0;
};

PageServer* startEngine()
{
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Drawn without the graphics card, pages work on every desktop, and a window that gets its first page while it
    // is shown need not be made anew.
    qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --log-level=3");

    QLoggingCategory::setFilterRules("qt.webenginecontext.info=false");

    QWebEngineUrlScheme description(scheme);
    description.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    description.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(description);

    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    auto* server = new PageServer(profile);
    profile->installUrlSchemeHandler(scheme, server);
    return server;
}

/// The engine starts with the first page, so a process without pages never pays for it.
PageServer& server()
{
    static PageServer* const server = startEngine();
    return *server;
}

QWebEngineScript channelScript()
{
    QWebEngineScript script;
    script.setSourceCode(QString::fromUtf8(readFile(u":/qtwebchannel/qwebchannel.js"_s)));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    return script;
}

} // namespace

Page::Page(QObject* parent) : QWebEnginePage(static_cast<QWebEngineProfile*>(server().parent()), parent)
{
    auto* bridge = new PageBridge(this);
    auto* channel = new QWebChannel(this);
    channel->registerObject("bridge", bridge);
    setWebChannel(channel);
    scripts().insert(channelScript());
    settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings()->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);

    // Queued, because a handler may open a dialog or delete the page, and the engine's own call must be over by then.
    connect(bridge, &PageBridge::notified, this, &Page::clicked, Qt::QueuedConnection);
    connect(this, &Page::loadingChanged, this, [this](const QWebEngineLoadingInfo& loading) {
        if (loading.status() == QWebEngineLoadingInfo::LoadStartedStatus)
            return;
        const bool ok = loading.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
        if (loading.url() == address_ && (ok || loading.status() == QWebEngineLoadingInfo::LoadFailedStatus))
            emit served(ok);
        isLoading_ = std::exchange(isWaiting_, false);
        if (isLoading_)
            load(address_);
    });
    connect(this, &Page::renderProcessTerminated, this, [this] { isLoading_ = isWaiting_ = false; });
}

void Page::serve(const QString& html, bool keepScroll, const QString& place)
{
    delete document_;
    document_ = new QObject(this);
    address_ = server().publish(html, document_);
    QUrlQuery query;
    if (keepScroll)
        query.addQueryItem(u"keep"_s, {});
    if (!place.isEmpty())
        query.addQueryItem(u"place"_s, place);
    address_.setQuery(query);
    // The engine can drop a document that is asked for while another one is still coming in.
    if (std::exchange(isLoading_, true))
        isWaiting_ = true;
    else
        load(address_);
}

bool Page::acceptNavigationRequest(const QUrl& url, NavigationType type, bool)
{
    if (type == NavigationTypeLinkClicked && (url.scheme() == u"http" || url.scheme() == u"https"))
        QMetaObject::invokeMethod(
            this, [this, url] { emit linkClicked(url); }, Qt::QueuedConnection);
    return url.adjusted(QUrl::RemoveFragment) == address_ && type != NavigationTypeBackForward;
}

} // namespace pekova
