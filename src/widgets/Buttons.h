#pragma once

#include "platform/Literals.h"

#include <QPushButton>
#include <QToolButton>

namespace pekova {

/// A button of a task pane, or any button that should stand out. Make it checkable for one that stays down.
class TaskpaneButton : public QPushButton {
    Q_OBJECT

public:
    /// Black is the flat button of the dark task pane.
    enum class Variant { Blue, Green, Red, Black };

    TaskpaneButton(const QString& name, const QString& caption, const QString& glyph = {},
                   Variant variant = Variant::Blue, QWidget* parent = nullptr);

    /// Makes it a check button that shows this caption while it is down.
    void setDownCaption(const QString& downCaption);
    void setCaption(const QString& caption);
    /// Puts it down or up from the window's side, a push button too; a disabled button keeps its state.
    void setValue(bool isDown);
    /// Greys it out while its choice cannot apply, which lets it go; once the choice applies again, it is down again if
    /// it was down before.
    void setApplies(bool applies);
    bool applies() const { return applies_; }

protected:
    void changeEvent(QEvent* event) override;
    /// A check button goes down or up on the press of the mouse; the window hears of it, and of the click, on the
    /// release.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    /// Held, it stays pressed wherever the pointer goes, until it is let go.
    void mouseMoveEvent(QMouseEvent* event) override;
    void nextCheckState() override;

private:
    void showCaption();
    /// Shows the other state at once, telling no one yet. False when the button cannot turn, as the one of a choice
    /// that is down.
    bool turnQuietly();

    QString caption_;
    QString downCaption_;
    bool isCheckButton_ = false;
    bool applies_ = true;
    bool wasDown_ = false;
    /// The press turned it, and the release that follows leaves it so.
    bool isTurnedByPress_ = false;
    bool isClickOfPress_ = false;
};

/// A small icon button that never takes the focus. With setAutoRepeat it clicks again and again while it is held.
class NavButton : public QToolButton {
    Q_OBJECT

public:
    NavButton(const QString& name, const QString& glyph, const QString& toolTip, QWidget* parent = nullptr);
};

/// An ordinary button, which Enter does not press unless it has the focus.
QPushButton* makeButton(const QString& name, const QString& caption, const QString& glyph = {});

} // namespace pekova
