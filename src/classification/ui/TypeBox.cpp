#include "classification/ui/TypeBox.h"

#include "widgets/Fields.h"

#include <QAction>
#include <QKeyEvent>
#include <QScopedValueRollback>

namespace pekova {
namespace {

/// Keys that type nothing but move on from the box, close its window, or move its caret by the arrows.
bool isLeavingKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Return || key == Qt::Key_Enter ||
           key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape;
}

} // namespace

TypeBox::TypeBox(const QString& name, Prompts& prompts, const Classification& lists, Options options, QWidget* parent)
    : QLineEdit(parent), prompts_(&prompts), lists_(&lists), options_(options)
{
    setObjectName(name);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    connect(addBoxButton(this, name + u"Picker"_s, u"arrow_drop_down"_s, u"בחר סוג"_s), &QAction::triggered, this,
            [this] { pick(); });
    // The text only ever shows the type, whatever is cut or pasted. A name that Delete or Backspace cut short stays so
    // while the picker is open, and after it closed without a choice.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!isDeleting_)
            setTypeNum(typeNum_);
        if (options_.deletionPicks)
            pick();
    });
}

void TypeBox::setTypeNum(std::optional<int> typeNum)
{
    typeNum_ = typeNum;
    setText(typeNum ? lists_->typeText(*typeNum, options_.withCategory) : QString());
}

void TypeBox::pick(const QString& typed)
{
    if (isReadOnly() || (mayOpen_ && !mayOpen_()))
        return;
    emit aboutToPick();
    const auto choice = pickType(this, *prompts_, *lists_, side_, typeNum_.value_or(0), typed, options_.use);
    if (choice && choice->typeNum != TypeChoice::none) {
        setTypeNum(choice->typeNum);
        emit picked(*choice);
    }
}

void TypeBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pick();
}

void TypeBox::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const int key = event->key();
    const bool isDeletion = key == Qt::Key_Delete || key == Qt::Key_Backspace;
    if (!typed.isEmpty() && typed.front().isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
        pick(typed.trimmed());
    } else if (key == Qt::Key_F12 && options_.deletionPicks) {
        pick();
    } else if (options_.deletionPicks && typed.isEmpty() && !isDeletion && !isLeavingKey(key)) {
        event->accept();
    } else {
        const QScopedValueRollback deleting(isDeleting_, options_.deletionPicks && isDeletion);
        QLineEdit::keyPressEvent(event);
    }
}

} // namespace pekova
