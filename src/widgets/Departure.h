#pragma once

#include <QObject>

class QSocketNotifier;

namespace pekova {

class WindowPrompts;

/// Hears the signals by which the system or another program ends this one (a logout, a shutdown, `kill`, Ctrl+C in
/// its terminal), and then closes the program as its user would, with nobody there: every question takes the answer
/// that keeps the user's work, every other dialog is cancelled, and every window is closed, as are those that open
/// later. A window that could not close yet, because it waited for another program, is closed once it may.
class Departure : public QObject {
public:
    explicit Departure(WindowPrompts& prompts);
    ~Departure() override;

protected:
    bool eventFilter(QObject* target, QEvent* event) override;

private:
    void leave();

    WindowPrompts& prompts_;
    QSocketNotifier* notifier_ = nullptr;
    bool isLeaving_ = false;
};

} // namespace pekova
