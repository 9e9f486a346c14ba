#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace pekova {

/// The ring of dots that turns during long work. Keep one on the stack for as long as the work lasts, and call step()
/// from its loops: each call that comes more than a turn after the last turn moves the darkest dot on by one. It
/// appears, fading in, as it is made, and steps aside while a dialog is open.
class ProgressRing : public QWidget {
    Q_OBJECT

public:
    enum class Escape { Ignored, Cancels };
    /// Work that only waits for another process, and has no loop of its own to call step() from, lets the ring turn
    /// by itself while it waits.
    enum class Turning { OnSteps, WhileWaiting };
    /// Bare, only its dots and its share show, over whatever lies beneath: for a program of which the ring is all
    /// that is seen. Elsewhere, the ring never shows, and a display of the window's own shows its share.
    enum class Look { Framed, Bare, Elsewhere };

    /// Shows over the window of `over`, or in the middle of the screen.
    explicit ProgressRing(QWidget* over = nullptr, Escape escape = Escape::Ignored, Turning turning = Turning::OnSteps,
                          Look look = Look::Framed);

    /// A line under the ring.
    void setCaption(const QString& caption);

    /// Nearly free between two turns of the ring. Keys and clicks never reach other windows from here.
    void step();
    /// Also shows the percentage in the ring.
    void step(int percent);
    /// With Look::Elsewhere: what is given the share at each turn.
    void showShareIn(std::function<void(int percent)> show) { showShare_ = std::move(show); }
    bool cancelled() const { return cancelled_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* target, QEvent* event) override;

private:
    void turn();
    void appear();
    void centre();

    QPointer<QWidget> over_;
    Escape escape_;
    QElapsedTimer sinceTurn_;
    /// With Turning::WhileWaiting only.
    QTimer timer_;
    QPointer<QWidget> dialog_;
    /// The dot that the next turn makes the darkest, and the one that is now.
    int animationStep_ = 0;
    int darkestDot_ = 0;
    /// The share that the next turn shows, and the one shown.
    std::optional<int> nextPercent_;
    std::optional<int> percent_;
    int unmovedSteps_ = 0;
    QString caption_;
    bool stepping_ = false;
    bool isBare_ = false;
    bool isElsewhere_ = false;
    std::function<void(int percent)> showShare_;
    bool cancelled_ = false;
};

/// A display of a window's own that shows a long operation's progress in place of the ring: `show` is given the caption
/// and the share done, from the start, and `hide` is called as the operation ends.
struct ProgressDisplay {
    std::function<void(const QString& caption, int percent)> show;
    std::function<void()> hide;
};

/// For work that calls a function at each step: a ring that turns for as long as a copy of the function lives.
std::function<void()> ringSteps(QWidget* over);

} // namespace pekova
