#pragma once

#include "platform/Literals.h"

#include <QObject>

class QSocketNotifier;

namespace pekova {

/// Receives short texts from other processes, which know it by its handle.
/// It is the datagram socket "mailbox-<handle>" of the runtime folder; a message is one datagram in UTF-8.
class Mailbox : public QObject {
    Q_OBJECT

public:
    /// Throws Failure.
    explicit Mailbox(QObject* parent = nullptr);
    ~Mailbox() override;

    /// Eight hexadecimal digits, as they stand on command lines.
    const QString& handle() const { return handle_; }
    /// Signals what has arrived so far, without waiting for the event loop.
    void deliverPending();

    /// False when no mailbox has that handle any more.
    static bool send(const QString& handle, const QString& text);

signals:
    void received(const QString& text);

private:
    int socket_;
    QString handle_;
    QSocketNotifier* arrivals_ = nullptr;
};

} // namespace pekova
