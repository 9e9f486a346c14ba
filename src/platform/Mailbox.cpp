#include "platform/Mailbox.h"

#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QPointer>
#include <QRandomGenerator>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace pekova {
namespace {

constexpr int longestMessage = 8192;
constexpr timeval sendTimeLimit{.tv_sec = 5};

QString handleText(quint32 number)
{
    return QString::asprintf("%08X", number);
}

QString pathOf(const QString& handle)
{
    return folders::runtime() + u"/mailbox-"_s + handle;
}

sockaddr_un addressOf(const QString& handle)
{
    sockaddr_un address{.sun_family = AF_UNIX};
    qstrncpy(address.sun_path, QFile::encodeName(pathOf(handle)), sizeof address.sun_path);
    return address;
}

int newSocket()
{
    return socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
}

} // namespace

Mailbox::Mailbox(QObject* parent)
    : QObject(parent), socket_(newSocket()),
      handle_(handleText(QRandomGenerator::system()->bounded(1, std::numeric_limits<qint32>::max())))
{
    const sockaddr_un address = addressOf(handle_);
    if (bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(socket_);
        throw Failure(u"לא ניתן לכתוב בתיקייה:\n%1"_s.arg(shownPath(folders::runtime())));
    }
    arrivals_ = new QSocketNotifier(socket_, QSocketNotifier::Read, this);
    connect(arrivals_, &QSocketNotifier::activated, this, &Mailbox::deliverPending);
}

Mailbox::~Mailbox()
{
    arrivals_->setEnabled(false);
    close(socket_);
    QFile::remove(pathOf(handle_));
}

void Mailbox::deliverPending()
{
    QByteArray buffer(longestMessage, Qt::Uninitialized);
    // A receiver may destroy the mailbox.
    for (const QPointer alive(this); alive;) {
        const auto size = recv(socket_, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (size < 0)
            return;
        emit received(decodeText(buffer.first(size)));
    }
}

bool Mailbox::send(const QString& handle, const QString& text)
{
    const sockaddr_un address = addressOf(handleText(handle.toUInt(nullptr, 16)));
    const QByteArray bytes = text.toUtf8();
    const int sender = newSocket();
    setsockopt(sender, SOL_SOCKET, SO_SNDTIMEO, &sendTimeLimit, sizeof sendTimeLimit);
    const auto sent =
        sendto(sender, bytes.constData(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    close(sender);
    return sent == bytes.size();
}

} // namespace pekova
