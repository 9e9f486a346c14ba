#include "widgets/DateBox.h"

#include "widgets/Calendar.h"
#include "widgets/DateTyping.h"
#include "widgets/Fields.h"

#include <QAction>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

namespace pekova {
namespace {

/// dd/mm/yy: a box that holds as many characters takes no further digit unless some of them are selected. A date that
/// the box has written out in full takes one, and its check on leaving then judges it.
constexpr int typedLength = 8;

bool isDateKey(int key)
{
    static const QSet<int> keys{Qt::Key_Backspace, Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Escape, Qt::Key_Left,
                                Qt::Key_Up,        Qt::Key_Right, Qt::Key_Down,    Qt::Key_Insert, Qt::Key_Delete,
                                Qt::Key_F2,        Qt::Key_F5,    Qt::Key_F6,      Qt::Key_F7,     Qt::Key_F8};
    return keys.contains(key);
}

/// Whether the text is a day, or a day and a month, with no slash after it.
bool endsBeforeSlash(const QString& text)
{
    static const QRegularExpression pattern(uR"(^\d\d(/\d\d)?$)"_s);
    return pattern.match(text).hasMatch();
}

} // namespace

DateBox::DateBox(Services services, const QString& name, DateBoxOptions options, QWidget* parent)
    : QLineEdit(parent), services_(services), options_(std::move(options))
{
    setObjectName(name);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(this, &QLineEdit::textChanged, this, &DateBox::writeSlashes);
    if (options_.calendarButton)
        connect(addBoxButton(this, name + "Calendar", "calendar_today", "לוח שנה"), &QAction::triggered, this,
                &DateBox::openCalendar);
}

OptionalDate DateBox::date() const
{
    QString typed = text().trimmed();
    // Two digits cannot tell the century of a date that the program put here.
    if (lastSet_.isValid() && typed == formatDateShort(lastSet_) &&
        (options_.shortYear || options_.focusShowsShortYear))
        return lastSet_;
    if (options_.completesYear && typed.size() == 6 && typed.endsWith(u'/'))
        typed += QString::number(services_.clock.today().year());
    return parseDate(typed);
}

void DateBox::setDate(OptionalDate date)
{
    lastSet_ = date.value_or(QDate());
    const QString shown = options_.shortYear ? formatDateShort(date) : formatDate(date);
    if (shown != text())
        setText(shown);
}

OptionalDate DateBox::requireDate(const QString& message, bool readsLeftToRight)
{
    const OptionalDate typed = date();
    if (!typed) {
        // The text stays in view behind the message, and goes once it has been read.
        services_.prompts.show({.text = message, .icon = Message::Icon::Warning, .readsLeftToRight = readsLeftToRight});
        clear();
        setFocus();
    }
    return typed;
}

void DateBox::openCalendar()
{
    if (isReadOnly())
        return;
    if (const auto picked = pickDate(this, services_, date(), options_.calendarTitle)) {
        setDate(picked);
        emit datePicked(*picked);
    }
}

QSize DateBox::sizeHint() const
{
    const int frameAndButton = options_.calendarButton ? 52 : 24;
    return {fontMetrics().horizontalAdvance("00/00/0000") + frameAndButton, QLineEdit::sizeHint().height()};
}

void DateBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return pressEnter(event);

    const QChar typed = event->text().isEmpty() ? QChar() : event->text().front();
    if (typed.isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (typed >= u'0' && typed <= u'9' && !isReadOnly())
            typeDigit(typed);
        return;
    }
    if (options_.takesOnlyDateKeys && !isDateKey(event->key()))
        return;
    QLineEdit::keyPressEvent(event);
}

bool DateBox::isFull() const
{
    return text().size() >= typedLength;
}

void DateBox::typeDigit(QChar digit)
{
    if (text().size() == typedLength && !hasSelectedText())
        return;
    // The check takes the digit as inserted before a selection, which it then replaces.
    if (options_.refusesImpossibleDigits &&
        !validateDateKeystroke(text(), hasSelectedText() ? selectionStart() : cursorPosition(), digit))
        return;
    typingDigit_ = true;
    insert(digit);
    typingDigit_ = false;
}

void DateBox::writeSlashes(const QString& changed)
{
    QString& last = options_.sharesLastText ? services_.settings.lastDateText : lastText_;
    // A box of its own takes a typed digit for growth even where it replaced more than itself; boxes that share a text
    // go by the lengths alone.
    const bool grew = changed.size() > last.size() || (typingDigit_ && !options_.sharesLastText);
    const bool shrank = !grew && changed.size() < last.size();
    // Setting the text comes back here, and only stores it.
    if ((changed.size() == 2 || changed.size() == 5) && grew && endsBeforeSlash(changed))
        setText(changed + u'/');
    // As a deleted slash does: the digit before it goes too, or the next digit would find no slash to follow.
    else if ((changed.size() == 2 || changed.size() == 5) && shrank)
        setText(changed.left(changed.size() - 1));
    last = text();
}

void DateBox::pressEnter(QKeyEvent* event)
{
    if (options_.onLeave != DateBoxOptions::Leave::Nothing)
        reformat();
    if (options_.onEnter == DateBoxOptions::Enter::PassOn)
        QLineEdit::keyPressEvent(event);
    else if (options_.onEnter == DateBoxOptions::Enter::NextField)
        focusNextChild();
    emit enterPressed();
}

void DateBox::reformat()
{
    if (const auto typed = date())
        setDate(typed);
}

void DateBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (options_.focusShowsShortYear && isLeavingField(*event)) {
        if (const OptionalDate shown = date()) {
            lastSet_ = *shown;
            setText(formatDateShort(shown));
        }
        end(false);
    } else if (isLeavingField(*event) && options_.onLeave != DateBoxOptions::Leave::Nothing) {
        selectAll();
        focusedByMouse_ = event->reason() == Qt::MouseFocusReason;
    }
}

void DateBox::mousePressEvent(QMouseEvent* event)
{
    // The click that brings the focus leaves the date selected, so that typing replaces it.
    if (!std::exchange(focusedByMouse_, false))
        QLineEdit::mousePressEvent(event);
}

void DateBox::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    // A whole date is typed over rather than into, so a click that only placed the caret selects it; a drag still
    // selects what it covered.
    if (event->button() == Qt::LeftButton && isFull() && !hasSelectedText())
        selectAll();
}

void DateBox::focusOutEvent(QFocusEvent* event)
{
    const bool leaving = isLeavingField(*event);
    if (leaving && options_.onLeave != DateBoxOptions::Leave::Nothing)
        reformat();
    QLineEdit::focusOutEvent(event);
    if (!leaving)
        return;
    if (options_.onLeave == DateBoxOptions::Leave::Check) {
        // A message must not open in the middle of a change of focus.
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && isEnabled() && !isBlank())
                requireDate(options_.invalidMessage);
        });
    }
    emit left();
}

} // namespace pekova
