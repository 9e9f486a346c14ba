#include "support/TestServer.h"

#include <QTcpSocket>

namespace pekova::test {

TestServer::TestServer()
{
    if (!server_.listen(QHostAddress::LocalHost))
        throw std::runtime_error("Cannot listen on loopback");
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection())
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { answer(*socket); });
    });
}

QString TestServer::address() const
{
    return QString("http://127.0.0.1:%1").arg(server_.serverPort());
}

void TestServer::answer(QTcpSocket& socket)
{
    if (!socket.peek(socket.bytesAvailable()).contains("\r\n\r\n"))
        return;
    requests_ << QString::fromUtf8(socket.readAll()).section(u' ', 1, 1);
    const QString path = requests_.last().section(u'?', 0, 0);
    const Reply reply = answers_.value(path);
    socket.write(answers_.contains(path) ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found");
    socket.write("\r\nConnection: close\r\nContent-Length: " + QByteArray::number(reply.announced) + "\r\n\r\n");
    socket.write(reply.body);
    socket.disconnectFromHost();
}

} // namespace pekova::test
