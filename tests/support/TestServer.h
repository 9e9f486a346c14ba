#pragma once

#include <QHash>
#include <QStringList>
#include <QTcpServer>

namespace pekova::test {

/// A web server on loopback. It answers while the test lets events run, and with 404 to what it was not given.
class TestServer {
public:
    TestServer();

    /// Scheme, host and port.
    QString address() const;
    /// The path is matched without its query.
    void serve(const QString& path, const QByteArray& body) { answers_[path] = {body, body.size()}; }
    /// Announces the whole body, and breaks off in the middle of it.
    void serveCutShort(const QString& path, const QByteArray& body)
    {
        answers_[path] = {body.first(body.size() / 2), body.size()};
    }
    /// The paths, with their queries, that were asked for.
    const QStringList& requests() const { return requests_; }

private:
    struct Reply {
        QByteArray body;
        qsizetype announced = 0;
    };

    void answer(QTcpSocket& socket);

    QHash<QString, Reply> answers_;
    QStringList requests_;
    QTcpServer server_;
};

} // namespace pekova::test
