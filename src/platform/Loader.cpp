#include "platform/Loader.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/syscall.h>
#include <unistd.h>

namespace pekova {
namespace {

/// Only a whole argument, so that a path which holds the word stays as it is.
void putHandle(QStringList& arguments, const QString& handle)
{
    std::replace(arguments.begin(), arguments.end(), u"MESSAGEHANDLE"_s, handle);
}

} // namespace

Loader::Loader(QObject* parent) : QObject(parent)
{
    connect(&mailbox_, &Mailbox::received, this, &Loader::answered);
}

void Loader::start(ChildProgram program)
{
    putHandle(program.arguments, handle());
    const auto reportEnd = [this] {
        const QPointer alive(this);
        mailbox_.deliverPending();
        if (alive)
            emit ended();
    };

    // A QProcess would kill the program when the window that started it closes.
    const int process = int(syscall(SYS_pidfd_open, pid_t(program.start()), 0));
    if (process < 0) {
        QTimer::singleShot(0, this, reportEnd);
        return;
    }
    auto* end = new QSocketNotifier(process, QSocketNotifier::Read, this);
    connect(end, &QObject::destroyed, [process] { close(process); });
    connect(end, &QSocketNotifier::activated, this, [end, reportEnd] {
        end->setEnabled(false);
        end->deleteLater();
        reportEnd();
    });
}

} // namespace pekova
