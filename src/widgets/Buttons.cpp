#include "widgets/Buttons.h"

#include "widgets/Icons.h"

#include <QEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace pekova {

TaskpaneButton::TaskpaneButton(const QString& name, const QString& caption, const QString& glyph, Variant variant,
                               QWidget* parent)
    : QPushButton(glyphIcon(glyph, theme::paneText), caption, parent), caption_(caption)
{
    constexpr const char* looks[] = {"primary", "green", "red", "pane"};
    setObjectName(name);
    theme::setLook(this, looks[int(variant)]);
    // Wider than the glyph, for some air between it and the caption.
    setIconSize({26, 18});
    setAutoDefault(false);
    // A click leaves the cursor in the grid or the field that the command works on.
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QPushButton::toggled, this, &TaskpaneButton::showCaption);
}

void TaskpaneButton::setDownCaption(const QString& downCaption)
{
    downCaption_ = downCaption;
    isCheckButton_ = true;
    setCheckable(true);
    showCaption();
}

void TaskpaneButton::setValue(bool isDown)
{
    if (!isEnabled())
        return;
    // A push button stays down only for as long as the window holds it so.
    if (!isCheckButton_ && isDown)
        setCheckable(true);
    setChecked(isDown);
    if (!isCheckButton_ && !isDown)
        setCheckable(false);
}

void TaskpaneButton::setCaption(const QString& caption)
{
    caption_ = caption;
    showCaption();
}

void TaskpaneButton::setApplies(bool applies)
{
    const bool comesBack = applies && !applies_;
    if (!applies && applies_)
        wasDown_ = isChecked();
    applies_ = applies;
    setEnabled(applies);
    if (comesBack)
        setChecked(wasDown_);
}

void TaskpaneButton::changeEvent(QEvent* event)
{
    // Only the button's own disabling lets it go: a window that is disabled for a while keeps its state.
    if (event->type() == QEvent::EnabledChange && testAttribute(Qt::WA_ForceDisabled))
        setChecked(false);
    QPushButton::changeEvent(event);
}

void TaskpaneButton::mousePressEvent(QMouseEvent* event)
{
    isTurnedByPress_ = isCheckable() && event->button() == Qt::LeftButton && turnQuietly();
    QPushButton::mousePressEvent(event);
}

void TaskpaneButton::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasTurned = std::exchange(isTurnedByPress_, false);
    const bool clicks = isDown() && hitButton(event->position().toPoint());
    // The window acts on the new state with the click, and hears of it just before, as of any other change.
    if (wasTurned && clicks)
        emit toggled(isChecked());
    isClickOfPress_ = wasTurned && clicks;
    QPushButton::mouseReleaseEvent(event);
    isClickOfPress_ = false;
    // Let go beside the button, the press is undone, as there is no click for the window to act on.
    if (wasTurned && !clicks)
        turnQuietly();
}

void TaskpaneButton::mouseMoveEvent(QMouseEvent* event)
{
    if (isDown() && (event->buttons() & Qt::LeftButton)) {
        event->accept();
        return;
    }
    QPushButton::mouseMoveEvent(event);
}

bool TaskpaneButton::turnQuietly()
{
    const bool wasChecked = isChecked();
    {
        const QSignalBlocker quiet(this);
        setChecked(!wasChecked);
    }
    showCaption();
    // The one of a choice that is down stays down.
    return isChecked() != wasChecked;
}

void TaskpaneButton::nextCheckState()
{
    if (!isClickOfPress_)
        QPushButton::nextCheckState();
}

void TaskpaneButton::showCaption()
{
    setText(isChecked() && !downCaption_.isEmpty() ? downCaption_ : caption_);
}

NavButton::NavButton(const QString& name, const QString& glyph, const QString& toolTip, QWidget* parent)
    : QToolButton(parent)
{
    setObjectName(name);
    setIcon(glyphIcon(glyph));
    setIconSize({20, 20});
    setToolTip(toolTip);
    setAccessibleName(toolTip);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setAutoRepeatInterval(50);
}

QPushButton* makeButton(const QString& name, const QString& caption, const QString& glyph)
{
    auto* button = new QPushButton(glyphIcon(glyph), caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace pekova
