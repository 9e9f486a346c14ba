#include "platform/Http.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace pekova {

namespace {

constexpr int statusOk = 200;
constexpr int statusPartialContent = 206;

std::optional<QByteArray> bodyOf(QNetworkReply& reply)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply.error() != QNetworkReply::NoError || (status != statusOk && status != statusPartialContent))
        return std::nullopt;
    return reply.readAll();
}

} // namespace

void httpGet(QObject* owner, const HttpRequest& request, std::function<void(std::optional<QByteArray>)> finished)
{
    QNetworkRequest get(request.url);
    for (const auto& [name, value] : request.headers)
        get.setRawHeader(name, value);

    auto* network = new QNetworkAccessManager(owner);
    QNetworkReply* reply = network->get(get);
    if (request.progress)
        QObject::connect(reply, &QNetworkReply::downloadProgress, owner, request.progress);
    QTimer::singleShot(request.timeLimit, reply, &QNetworkReply::abort);
    const auto finish = [network, reply, finished = std::move(finished)] {
        network->deleteLater();
        finished(bodyOf(*reply));
    };
    // Queued, because the callback may open a dialog or destroy the owner.
    QObject::connect(reply, &QNetworkReply::finished, owner, finish, Qt::QueuedConnection);
}

} // namespace pekova
