#include "widgets/Departure.h"

#include "platform/Trace.h"
#include "widgets/WindowPrompts.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace pekova {
namespace {

constexpr int endingSignals[] = {SIGTERM, SIGHUP, SIGINT};

// A signal handler may do almost nothing: it writes the signal into a pipe, which the event loop then reads. The pipe
// is the process's own, as the signals are.
int wakeUp[2] = {-1, -1};

extern "C" void heard(int signal)
{
    const int saved = errno;
    const char byte = char(signal);
    [[maybe_unused]] const auto written = write(wakeUp[1], &byte, 1);
    errno = saved;
}

void closeWindowsLater()
{
    // After the dialogs that were cancelled have returned to the code that waited for them.
    QTimer::singleShot(0, qApp, [] { QApplication::closeAllWindows(); });
}

} // namespace

Departure::Departure(WindowPrompts& prompts) : prompts_(prompts)
{
    if (pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &Departure::leave);
    struct sigaction action = {};
    action.sa_handler = heard;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : endingSignals)
        sigaction(signal, &action, nullptr);
}

Departure::~Departure()
{
    for (const int signal : endingSignals)
        std::signal(signal, SIG_DFL);
    delete notifier_;
    for (int& end : wakeUp)
        if (end >= 0)
            close(std::exchange(end, -1));
}

void Departure::leave()
{
    char heardSignal = 0;
    while (read(wakeUp[0], &heardSignal, 1) == 1) {
    }
    if (isLeaving_)
        return;
    isLeaving_ = true;
    writeLog("departure", u"signal %1: closing as the user would, unattended"_s.arg(int(heardSignal)));
    prompts_.leaveUnattended();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
            dialog->reject();
    qApp->installEventFilter(this);
    closeWindowsLater();
}

bool Departure::eventFilter(QObject* target, QEvent* event)
{
    // Every object of the process passes here, some of them half built or half destroyed: nothing virtual is asked of
    // one before its event says that it is a window being shown or enabled.
    if ((event->type() != QEvent::Show && event->type() != QEvent::EnabledChange) || !target->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(target);
    if (!window->isWindow())
        return false;
    if (event->type() == QEvent::Show) {
        // A window that the program was about to show, such as a ledger's after its opening questions, goes too.
        if (auto* dialog = qobject_cast<QDialog*>(window))
            QTimer::singleShot(0, dialog, [dialog = QPointer(dialog)] {
                if (dialog && dialog->isVisible())
                    dialog->reject();
            });
        else
            closeWindowsLater();
    } else if (event->type() == QEvent::EnabledChange && window->isEnabled()) {
        closeWindowsLater();
    }
    return false;
}

} // namespace pekova
