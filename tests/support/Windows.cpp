#include "support/Windows.h"

#include "support/QtInput.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QGlyphRun>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOption>
#include <QTextLayout>
#include <QTimer>

namespace pekova::test {
namespace {

void activate(QWidget& widget)
{
    if (!widget.isVisible())
        throw std::runtime_error("This widget is not shown: " + widget.objectName().toStdString());
    // Without a window manager nothing gives the focus back when a dialog closes.
    if (!widget.isActiveWindow() && widget.window()->windowType() != Qt::Popup) {
        widget.activateWindow();
        settle();
        QApplication::setActiveWindow(widget.window());
    }
}

void sendKey(QWidget& widget, Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers)
{
    activate(*widget.window());
    QWidget* window = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : widget.window();
    QTest::sendKeyEvent(QTest::Click, window->focusWidget() ? window->focusWidget() : window, key, text, modifiers);
    settle();
}

/// QTest sends a widget the second click alone.
void doubleClickAt(QWidget& widget, QPoint point)
{
    const QPointer<QWidget> alive(&widget);
    clickAt(widget, point, Qt::LeftButton, {});
    if (!alive || !widget.isVisible())
        return;
    QTest::mouseDClick(&widget, Qt::LeftButton, {}, point);
    if (alive && widget.isVisible())
        QTest::mouseRelease(&widget, Qt::LeftButton, {}, point);
    settle();
}

QRect reveal(QAbstractItemView& view, const QModelIndex& index)
{
    if (!index.isValid())
        throw std::runtime_error("No such cell in " + view.objectName().toStdString());
    view.scrollTo(index);
    return view.visualRect(index) & view.viewport()->rect();
}

} // namespace

void clickAt(QWidget& widget, QPoint point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    activate(widget);
    QTest::mouseClick(&widget, button, modifiers, point);
    settle();
}

void showWindow(QWidget& window)
{
    window.show();
    settle();
    activate(window);
}

void showOnScreen(QWidget& window, int width)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    const auto screen =
        std::ranges::find_if(screens, [&](const QScreen* each) { return each->size().width() == width; });
    if (screen == screens.end())
        throw std::runtime_error("No screen is " + std::to_string(width) + " pixels wide");
    window.setScreen(*screen);
    window.move((*screen)->availableGeometry().topLeft());
    showWindow(window);
}

QWidget* findWindow(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->objectName() == name)
            return window;
    return nullptr;
}

void settle()
{
    // What the first round posts runs in the second.
    QApplication::processEvents();
    QApplication::processEvents();
}

bool waitUntil(const std::function<bool()>& condition, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return condition();
        letEventsRun(2);
    }
    return true;
}

void letEventsRun(int milliseconds)
{
    // QTest's waits sleep between events, and the browser engine needs hundreds of events for a page.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void click(QWidget& widget, Qt::MouseButton button)
{
    QPoint point = widget.rect().center();
    // A stretched tick box does not react beyond its caption.
    if (qobject_cast<QCheckBox*>(&widget) || qobject_cast<QRadioButton*>(&widget))
        point.setX(widget.isRightToLeft() ? widget.width() - 8 : 8);
    clickAt(widget, point, button, {});
}

void click(QWidget& root, const QString& name)
{
    click(child(root, name));
}

void clickCaption(QWidget& root, const QString& caption)
{
    for (QAbstractButton* button : root.findChildren<QAbstractButton*>())
        if (button->isVisible() && button->text() == caption)
            return click(*button);
    throw std::runtime_error("No button says " + caption.toStdString());
}

void doubleClick(QWidget& widget)
{
    doubleClickAt(widget, widget.rect().center());
}

void chooseItem(QWidget& root, const QString& name, const QString& text)
{
    auto* combo = qobject_cast<QComboBox*>(&child(root, name));
    QAbstractItemView& view = combo ? *combo->view() : child<QAbstractItemView>(root, name);
    const auto found =
        view.model()->match(view.model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        throw std::runtime_error("No such entry: " + text.toStdString());
    if (!combo)
        return clickIndex(view, found.first());
    if (!combo->isEnabled())
        throw std::runtime_error("This list is disabled: " + name.toStdString());
    activate(*combo);
    combo->setFocus();
    combo->showPopup();
    view.setCurrentIndex(found.first());
    QTest::keyClick(&view, Qt::Key_Return);
    settle();
}

void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    static const QHash<int, QString> controls = {{Qt::Key_Return, "\r"},
                                                 {Qt::Key_Enter, "\r"},
                                                 {Qt::Key_Tab, "\t"},
                                                 {Qt::Key_Backspace, "\b"},
                                                 {Qt::Key_Escape, "\x1b"}};
    const bool prints = key < Qt::Key_Escape && !(modifiers & (Qt::ControlModifier | Qt::AltModifier));
    sendKey(window, key, prints ? QString(QChar(key).toLower()) : controls.value(key), modifiers);
}

void type(QWidget& window, const QString& text)
{
    static const QHash<QChar, Qt::Key> controls = {
        {u'\t', Qt::Key_Tab}, {u'\n', Qt::Key_Return}, {u'\b', Qt::Key_Backspace}};
    // An editor may be gone before the text ends.
    QWidget& top = *window.window();
    for (const QChar character : text) {
        if (controls.contains(character))
            press(top, controls[character]);
        else
            sendKey(top, Qt::Key(character.toUpper().unicode()), character, {});
    }
}

void fill(QWidget& root, const QString& name, const QString& text)
{
    fill(child(root, name), text);
}

void fill(QWidget& field, const QString& text)
{
    if (!field.isEnabled())
        throw std::runtime_error("This field is disabled: " + field.objectName().toStdString());
    activate(field);
    field.setFocus(Qt::TabFocusReason);
    settle();
    // Some boxes take no Ctrl+A, as dates in reports.
    if (auto* line = qobject_cast<QLineEdit*>(&field))
        line->selectAll();
    else
        press(field, Qt::Key_A, Qt::ControlModifier);
    press(field, Qt::Key_Delete);
    type(field, text);
}

QString textOf(const QWidget& root, const QString& name)
{
    const QWidget& widget = child(root, name);
    for (const char* property : {"text", "currentText", "plainText"})
        if (const QVariant value = widget.property(property); value.isValid())
            return value.toString();
    throw std::runtime_error("This widget has no text: " + name.toStdString());
}

QString focusName(const QWidget& window)
{
    const QWidget* focused = window.window()->focusWidget();
    return focused ? focused->objectName() : QString();
}

qreal drawnX(const QLabel& label, qsizetype index)
{
    QTextLayout layout(QString(label.text()).replace(u'\n', QChar::LineSeparator), label.font());
    QTextOption option;
    option.setTextDirection(label.layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    // Cursor positions are ambiguous where the direction changes; a glyph's place is not.
    const int at = int(index);
    const QList<QGlyphRun> glyphs = layout.lineForTextPosition(at).glyphRuns(at, 1);
    if (glyphs.isEmpty() || glyphs.first().positions().isEmpty())
        throw std::runtime_error("Nothing is drawn for the character at " + std::to_string(at));
    return glyphs.first().positions().first().x();
}

void clickIndex(QAbstractItemView& view, const QModelIndex& index, Qt::KeyboardModifiers modifiers)
{
    clickAt(*view.viewport(), reveal(view, index).center(), Qt::LeftButton, modifiers);
}

void clickCell(QAbstractItemView& view, int row, int column, Qt::KeyboardModifiers modifiers)
{
    clickIndex(view, view.model()->index(row, column), modifiers);
}

void doubleClickCell(QAbstractItemView& view, int row, int column)
{
    doubleClickAt(*view.viewport(), reveal(view, view.model()->index(row, column)).center());
}

void clickTick(QAbstractItemView& view, const QModelIndex& index)
{
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = reveal(view, index);
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view);
    clickAt(*view.viewport(), box.center(), Qt::LeftButton, {});
}

QString cellText(const QAbstractItemView& view, int row, int column)
{
    return view.model()->index(row, column).data().toString();
}

QStringList cutWidgets(const QWidget& window)
{
    QStringList cut;
    const auto note = [&cut](const QWidget& widget, const QString& text, int length, int wanted) {
        const QString name =
            widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className()) : widget.objectName();
        cut << u"%1 \"%2\" (%3 of %4)"_s.arg(name, text.left(30)).arg(length).arg(wanted);
    };
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->window() != &window)
            continue;
        const QSize wanted = widget->sizeHint();
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            if (!label->text().isEmpty() && !label->wordWrap() && wanted.width() > label->width())
                note(*label, label->text(), label->width(), wanted.width());
        } else if (qobject_cast<const QPushButton*>(widget) || qobject_cast<const QCheckBox*>(widget) ||
                   qobject_cast<const QRadioButton*>(widget)) {
            const auto* button = static_cast<const QAbstractButton*>(widget);
            if (!button->text().isEmpty() && wanted.width() > button->width())
                note(*button, button->text(), button->width(), wanted.width());
        } else if (const auto* slider = qobject_cast<const QAbstractSlider*>(widget)) {
            const bool isAcross = slider->orientation() == Qt::Horizontal;
            const int length = isAcross ? slider->width() : slider->height();
            if (const int least = isAcross ? wanted.width() : wanted.height(); length < least)
                note(*slider, {}, length, least);
        }
    }
    return cut;
}

void screenshot(QWidget& widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("PEKOVA_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    // Pages are painted by another process, a few frames late.
    letEventsRun(400);
    QDir().mkpath(folder);
    EXPECT_TRUE(widget.grab().save(QDir(folder).filePath(name + ".png")));
}

} // namespace pekova::test
