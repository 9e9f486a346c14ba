#include "entry/ui/FieldSequence.h"

#include "core/Prompts.h"
#include "widgets/Fields.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTimer>

namespace pekova {
namespace {

/// Gives the box an arrow key. False when its caret had nowhere to go.
bool movesCaret(QLineEdit& box, QKeyEvent* event)
{
    const auto caret = [&] { return std::pair(box.cursorPosition(), box.hasSelectedText()); };
    const auto before = caret();
    box.event(event);
    return caret() != before;
}

} // namespace

FieldSequence::FieldSequence(QWidget* window, Prompts& prompts) : QObject(window), window_(window), prompts_(prompts) {}

void FieldSequence::add(QWidget* field, Check check, Arrows arrows)
{
    if (!fields_.empty())
        QWidget::setTabOrder(fields_.back().widget, field);
    fields_.push_back({field, std::move(check), arrows});
    field->installEventFilter(this);
}

bool FieldSequence::check(QWidget* field)
{
    const auto found = std::ranges::find(fields_, field, &Field::widget);
    if (found == fields_.end() || !found->check || !field->isEnabled())
        return true;
    const QScopedValueRollback busy(isBusy_, true);
    if (found->check())
        return true;
    field->setFocus(Qt::TabFocusReason);
    return false;
}

bool FieldSequence::checkAll()
{
    if (!checkLeftField() || !check(window_->focusWidget()))
        return false;
    const QScopedValueRollback reviewing(isReviewing_, true);
    return std::ranges::all_of(fields_, [this](const Field& field) { return check(field.widget); });
}

bool FieldSequence::refuse(QWidget* field, const QString& message)
{
    const QScopedValueRollback busy(isBusy_, true);
    prompts_.warn(message);
    field->setFocus(Qt::TabFocusReason);
    return false;
}

void FieldSequence::setRevertsOnEscape(QLineEdit* box)
{
    textsOnEntry_[box] = box->text();
}

void FieldSequence::leaveBy(QWidget* field, int key)
{
    move(field, key == Qt::Key_Right || key == Qt::Key_Backtab ? -1 : 1);
}

bool FieldSequence::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = static_cast<QWidget*>(watched);
    if (const auto reverts = textsOnEntry_.find(qobject_cast<QLineEdit*>(field)); reverts != textsOnEntry_.end()) {
        if (event->type() == QEvent::FocusIn)
            reverts->second = reverts->first->text();
        const auto* key = static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::KeyPress && key->key() == Qt::Key_Escape &&
            reverts->first->text() != reverts->second) {
            reverts->first->setText(reverts->second);
            reverts->first->selectAll();
            return true;
        }
    }
    // After the focus, a click would place the caret.
    if (auto* box = qobject_cast<QLineEdit*>(field);
        box && selectsOnEntry_ && event->type() == QEvent::FocusIn && isLeavingField(*static_cast<QFocusEvent*>(event)))
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
    if (event->type() == QEvent::KeyPress)
        return takeKey(field, static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::FocusOut && !isBusy_ && isLeavingField(*static_cast<QFocusEvent*>(event))) {
        left_ = field;
        // A message must not open in the middle of a change of focus.
        QTimer::singleShot(0, this, [this] { checkLeftField(); });
    }
    return false;
}

bool FieldSequence::takeKey(QWidget* field, QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (wraps_ || field != fields_.back().widget)
            move(field, 1);
        return true;
    }
    auto* box = qobject_cast<QLineEdit*>(field);
    if (!box || (key != Qt::Key_Left && key != Qt::Key_Right) || (event->modifiers() & ~Qt::KeypadModifier))
        return false;
    const Arrows arrows = std::ranges::find(fields_, field, &Field::widget)->arrows;
    if (arrows == Arrows::LeaveAtTextEnds || arrows == Arrows::LeaveAtNumberEnds) {
        // A selection counts from its start.
        const int caret = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
        const bool leavesAtEnd = (key == Qt::Key_Left) == (arrows == Arrows::LeaveAtTextEnds);
        if (caret != (leavesAtEnd ? int(box->text().size()) : 0))
            return false;
    } else if (arrows != Arrows::LeaveAtOnce && (movesCaret(*box, event) || arrows == Arrows::MoveCaretOnly)) {
        return true;
    }
    // In the reading order of the window, Right goes back and Left on.
    const bool isAtEnd = field == (key == Qt::Key_Right ? fields_.front().widget : fields_.back().widget);
    if (arrows == Arrows::LeaveAtOnce && isAtEnd) {
        check(field);
        return true;
    }
    if (const auto jump = jumps_.find({field, key}); jump != jumps_.end()) {
        if (check(field)) {
            const QScopedValueRollback busy(isBusy_, true);
            jump->second->setFocus(Qt::TabFocusReason);
        }
        return true;
    }
    leaveBy(field, key);
    return true;
}

void FieldSequence::move(QWidget* from, int step)
{
    if (!check(from))
        return;
    const int count = int(fields_.size());
    int index = int(std::ranges::find(fields_, from, &Field::widget) - fields_.begin());
    QWidget* next = nullptr;
    do {
        index = (index + step + count) % count;
        next = fields_[size_t(index)].widget;
    } while (next != from && !next->isEnabled());
    const QScopedValueRollback busy(isBusy_, true);
    next->setFocus(Qt::TabFocusReason);
}

bool FieldSequence::checkLeftField()
{
    QWidget* field = std::exchange(left_, nullptr);
    return !window_->isVisible() || check(field);
}

} // namespace pekova
