#include "widgets/AutomationChannel.h"

#include "widgets/Page.h"
#include "widgets/PageView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

namespace pekova {
namespace {

QJsonArray rectOf(const QWidget& widget, const QRect& local)
{
    const QPoint origin = widget.mapToGlobal(local.topLeft());
    return {origin.x(), origin.y(), local.width(), local.height()};
}

/// "window" or "window/child", by objectName; "*" is the active window or modal dialog.
QWidget* findWidget(const QString& path)
{
    const QString windowName = path.section(u'/', 0, 0);
    QWidget* window = nullptr;
    if (windowName == u"*") {
        window = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    } else {
        for (QWidget* each : QApplication::topLevelWidgets())
            if (each->isVisible() && each->objectName() == windowName && (!window || each->isActiveWindow()))
                window = each;
    }
    const QString childName = path.section(u'/', 1);
    if (!window || childName.isEmpty())
        return window;
    QWidget* found = nullptr;
    for (QWidget* each : window->findChildren<QWidget*>(childName))
        if (!found || (each->isVisible() && !found->isVisible()))
            found = each;
    return found;
}

QString textOf(const QWidget& widget)
{
    for (const char* property : {"text", "currentText", "plainText"})
        if (const QVariant value = widget.property(property); value.isValid())
            return value.toString();
    return widget.windowTitle();
}

QJsonObject describe(const QWidget& widget)
{
    return {{"name", widget.objectName()},
            {"class", QString::fromLatin1(widget.metaObject()->className())},
            {"rect", rectOf(widget, widget.rect())},
            {"visible", widget.isVisible()},
            {"enabled", widget.isEnabled()},
            {"checked", widget.property("checked").toBool()},
            {"text", textOf(widget)}};
}

QJsonObject windows()
{
    QJsonArray shown;
    for (const QWidget* each : QApplication::topLevelWidgets())
        if (each->isVisible())
            shown.append(describe(*each));
    const QWidget* focus = QApplication::focusWidget();
    const QWidget* active = QApplication::activeWindow();
    return {{"windows", shown},
            {"active", active ? active->objectName() : QString()},
            {"focus", focus ? focus->objectName() : QString()},
            {"focusText", focus ? textOf(*focus) : QString()}};
}

QJsonObject grid(QAbstractItemView& view, const QJsonObject& request)
{
    const QAbstractItemModel& model = *view.model();
    if (!request.contains("row"))
        return {{"rows", model.rowCount()},
                {"columns", model.columnCount()},
                {"row", view.currentIndex().row()},
                {"column", view.currentIndex().column()}};
    const QModelIndex index = model.index(request["row"].toInt(), request["column"].toInt());
    if (!index.isValid())
        return {{"error", "no such cell"}};
    view.scrollTo(index);
    return {{"rect", rectOf(*view.viewport(), view.visualRect(index))}, {"text", index.data().toString()}};
}

class Channel : public QLocalServer {
public:
    explicit Channel(QObject* parent) : QLocalServer(parent)
    {
        connect(this, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* socket = nextPendingConnection()) {
                connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

private:
    static void reply(QLocalSocket* socket, const QJsonObject& answer)
    {
        if (socket)
            socket->write(QJsonDocument(answer).toJson(QJsonDocument::Compact) + '\n');
    }

    void readFrom(QLocalSocket* socket)
    {
        while (socket->canReadLine())
            answer(socket, QJsonDocument::fromJson(socket->readLine()).object());
    }

    void answer(QLocalSocket* socket, const QJsonObject& request)
    {
        const QString op = request["op"].toString();
        if (op == u"windows")
            return reply(socket, windows());
        QWidget* widget = findWidget(request["path"].toString());
        if (!widget)
            return reply(socket, {{"error", "no such widget"}});
        if (op == u"widget")
            return reply(socket, describe(*widget));
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && op == u"grid")
            return reply(socket, grid(*view, request));
        if (op == u"grab")
            return reply(socket, {{"saved", widget->grab().save(request["file"].toString())}});
        auto* page = qobject_cast<PageView*>(widget);
        if (page && op == u"page") {
            if (!page->isReady())
                return reply(socket, {{"error", "not ready"}});
            const QPointer<QLocalSocket> alive(socket);
            page->page()->runJavaScript(request["script"].toString(), [alive](const QVariant& value) {
                reply(alive, {{"value", QJsonValue::fromVariant(value)}});
            });
            return;
        }
        reply(socket, {{"error", "unknown request"}});
    }
};

} // namespace

void startAutomationChannel()
{
    const QString folder = qEnvironmentVariable("PEKOVA_AUTOMATION");
    if (folder.isEmpty())
        return;
    auto* channel = new Channel(qApp);
    channel->setSocketOptions(QLocalServer::UserAccessOption);
    channel->listen(QDir(folder).filePath(
        u"%1-%2"_s.arg(QCoreApplication::applicationName()).arg(QCoreApplication::applicationPid())));
}

} // namespace pekova
