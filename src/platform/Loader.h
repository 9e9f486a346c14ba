#pragma once

#include "platform/ChildProgram.h"
#include "platform/Mailbox.h"

namespace pekova {

/// Starts programs that answer through a mailbox, and tells when they end, so that nobody waits for a dead one.
class Loader : public QObject {
    Q_OBJECT

public:
    explicit Loader(QObject* parent = nullptr);

    /// The argument MESSAGEHANDLE becomes the mailbox's handle. The program may outlive the loader.
    /// Throws Failure when it cannot be started.
    void start(ChildProgram program);

    const QString& handle() const { return mailbox_.handle(); }

signals:
    void answered(const QString& text);
    /// Comes after all the answers of that program.
    void ended();

private:
    Mailbox mailbox_;
};

} // namespace pekova
