#include "widgets/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace pekova {
namespace {

/// Before a window is first mapped its frame is unknown: it is taken to be that of the window that owns it, or of
/// any window already shown, and else a usual title bar and border. A maximised window may have lost its borders.
QSize frameAllowance(const QWidget& window)
{
    const auto hasFullFrame = [&window](const QWidget* shown) {
        return shown && shown != &window && shown->isVisible() && shown->windowType() != Qt::Popup &&
               !(shown->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
               shown->frameGeometry().size() != shown->size();
    };
    const auto frameOf = [](const QWidget* shown) { return shown->frameGeometry().size() - shown->size(); };
    if (const QWidget* owner = window.parentWidget(); owner && hasFullFrame(owner->window()))
        return frameOf(owner->window());
    for (const QWidget* shown : QApplication::topLevelWidgets())
        if (hasFullFrame(shown))
            return frameOf(shown);
    return {8, 32};
}

class ScreenFit : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            auto* window = qobject_cast<QWidget*>(target);
            if (window && window->isWindow())
                fit(*window);
        }
        return false;
    }

private:
    static void fit(QWidget& window)
    {
        const Qt::WindowType type = window.windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop ||
            window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen) || !window.screen())
            return;
        const QRect room = window.screen()->availableGeometry();
        const QSize frame = frameAllowance(window);
        const QSize fitting = fittingSize(window, window.size());
        if (fitting != window.size())
            window.resize(fitting.expandedTo(window.minimumSize()));
        // A window moved by code, or one without an owner to centre it on, still opens within the screen.
        if (window.testAttribute(Qt::WA_Moved)) {
            QRect placed(window.pos(), window.size() + frame);
            placed.moveRight(std::min(placed.right(), room.right()));
            placed.moveBottom(std::min(placed.bottom(), room.bottom()));
            placed.moveLeft(std::max(placed.left(), room.left()));
            placed.moveTop(std::max(placed.top(), room.top()));
            if (placed.topLeft() != window.pos())
                window.move(placed.topLeft());
        }
    }
};

} // namespace

QSize fittingSize(const QWidget& window, QSize wanted)
{
    if (!window.screen())
        return wanted;
    return wanted.boundedTo(window.screen()->availableSize() - frameAllowance(window));
}

void fitWindowsToTheirScreens(QApplication& application)
{
    application.installEventFilter(new ScreenFit(&application));
}

} // namespace pekova
