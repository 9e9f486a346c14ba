#pragma once

#include "support/TestServices.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QWidget>

/// Keys and clicks on real windows. Each helper lets pending events run before it returns. What a user could not do,
/// such as clicking a widget that is missing or hidden, throws and so fails the test.
namespace pekova::test {

/// The child with that objectName; of several, a visible one.
template <typename Widget = QWidget>
Widget& child(const QWidget& root, const QString& name)
{
    const auto found = root.findChildren<Widget*>(name);
    if (found.isEmpty())
        throw std::runtime_error("No widget of the wanted type is named " + name.toStdString());
    const auto visible = std::ranges::find_if(found, [](const Widget* each) { return each->isVisible(); });
    return visible == found.end() ? *found.first() : **visible;
}

/// Shows a window and makes it the active one.
void showWindow(QWidget& window);
/// Shows it on the screen of that width. Besides the usual one of 800 by 800, the tests have one of 1024 by 768 and
/// one of 1366 by 768.
void showOnScreen(QWidget& window, int width);
/// The visible window with that objectName, or null.
QWidget* findWindow(const QString& name);
/// Lets pending events run.
void settle();
/// Lets events run until the condition holds. False when it never did.
[[nodiscard]] bool waitUntil(const std::function<bool()>& condition, int milliseconds = 20000);
void letEventsRun(int milliseconds);

void click(QWidget& widget, Qt::MouseButton button = Qt::LeftButton);
void clickAt(QWidget& widget, QPoint point, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = {});
void click(QWidget& root, const QString& name);
void clickCaption(QWidget& root, const QString& caption);
void doubleClick(QWidget& widget);
/// Picks the entry of a combo box or list that has the text.
void chooseItem(QWidget& root, const QString& name, const QString& text);

/// Keys go to whichever widget of the window has the focus at that moment.
void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
/// Types any text, Hebrew included; \t is Tab, \n is Enter and \b is Backspace.
void type(QWidget& window, const QString& text);
/// Gives the field the focus and types over its text.
void fill(QWidget& root, const QString& name, const QString& text);
void fill(QWidget& field, const QString& text);
/// The text of a label, field, button or combo box.
QString textOf(const QWidget& root, const QString& name);
/// The objectName of the window's focused widget.
QString focusName(const QWidget& window);
/// How far from the left of its line the label draws the character at the index, laid out the least favourable way:
/// as one paragraph in the label's direction, as a wrapping label that cannot be selected lays out its lines.
qreal drawnX(const QLabel& label, qsizetype index);

void clickIndex(QAbstractItemView& view, const QModelIndex& index, Qt::KeyboardModifiers modifiers = {});
void clickCell(QAbstractItemView& view, int row, int column, Qt::KeyboardModifiers modifiers = {});
void doubleClickCell(QAbstractItemView& view, int row, int column);
/// Clicks the tick box of an item.
void clickTick(QAbstractItemView& view, const QModelIndex& index);
QString cellText(const QAbstractItemView& view, int row, int column);

/// Runs the script when the next modal dialog, which must have that objectName, opens. Call it before the action that
/// opens the dialog. A dialog that nobody expects, that never comes, or that its script leaves open fails the test.
void expectDialog(const QString& name, std::function<void(QWidget& dialog)> script);
/// Expects a file or folder chooser, and types the path into it (none: cancels).
void expectFileChoice(const std::optional<QString>& path);
/// Types a name or a path into a file dialog's box.
void typeFileName(QWidget& dialog, const QString& name);
/// Expects the calendar, and picks the day.
void expectCalendar(const QString& date);

/// What the window shows cut or squeezed, each with its width and the width it asks for: labels and buttons narrower
/// than their text, sliders shorter than their hint. Texts that wrap are left out.
QStringList cutWidgets(const QWidget& window);

/// Saves <name>.png in the folder $PEKOVA_SCREENSHOTS, when that is set.
void screenshot(QWidget& widget, const QString& name);

/// Watches the modal dialogs of every test.
std::unique_ptr<testing::TestEventListener> makeDialogWatcher();

} // namespace pekova::test
