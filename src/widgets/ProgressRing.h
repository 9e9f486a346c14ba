#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace pekova {

/// The ring of dots that turns during long work. Keep one on the stack for as long as the work lasts, and call step()
/// from its loops. It appears, fading in, as it is made, and steps aside while a dialog is open.
class ProgressRing : public QWidget {
    Q_OBJECT

public:
    enum class Escape { Ignored, Cancels };

    /// Shows over the window of `over`, or in the middle of the screen.
    explicit ProgressRing(QWidget* over = nullptr, Escape escape = Escape::Ignored);

    /// A line under the ring.
    void setCaption(const QString& caption);

    /// Nearly free between two turns of the ring. Keys and clicks never reach other windows from here.
    void step();
    /// Also shows the percentage in the ring.
    void step(int percent);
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
    /// Turns the ring while the work waits in an event loop.
    QTimer timer_;
    QPointer<QWidget> dialog_;
    int animationStep_ = 0;
    std::optional<int> percent_;
    int unmovedSteps_ = 0;
    QString caption_;
    bool stepping_ = false;
    bool cancelled_ = false;
};

/// For work that calls a function at each step: a ring that turns for as long as a copy of the function lives.
std::function<void()> ringSteps(QWidget* over);

} // namespace pekova
