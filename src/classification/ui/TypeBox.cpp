#include "classification/ui/TypeBox.h"

#include "widgets/Fields.h"

#include <QAction>
#include <QKeyEvent>

namespace pekova {

TypeBox::TypeBox(const QString& name, Prompts& prompts, const Classification& lists, Options options, QWidget* parent)
    : QLineEdit(parent), prompts_(&prompts), lists_(&lists), options_(options)
{
    setObjectName(name);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    connect(addBoxButton(this, name + u"Picker"_s, u"arrow_drop_down"_s, u"בחר סוג"_s), &QAction::triggered, this,
            [this] { pick(); });
    // The text only ever shows the type, whatever is cut or pasted.
    connect(this, &QLineEdit::textEdited, this, [this] {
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
    if (!typed.isEmpty() && typed.front().isPrint() && !(event->modifiers() & Qt::ControlModifier))
        pick(typed.trimmed());
    else if (event->key() == Qt::Key_F12 && options_.deletionPicks)
        pick();
    else
        QLineEdit::keyPressEvent(event);
}

} // namespace pekova
