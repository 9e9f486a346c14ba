#include "classification/ui/KindBox.h"

#include "classification/ui/KindPicker.h"
#include "widgets/Fields.h"

#include <QAction>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace pekova {

KindBox::KindBox(const QString& name, const Classification& lists, Options options, QWidget* parent)
    : QLineEdit(parent), lists_(&lists), options_(options)
{
    setObjectName(name);
    if (!options.signFirst) {
        // A line edit lays out a text without Hebrew from left to right, which would draw the sign after the number on
        // the right. Like a right-to-left cell of the ledger, this box draws it on the left; Qt's key for the
        // direction of a line edit sets that for good, whatever the box holds later.
        QKeyEvent rightToLeft(QEvent::KeyPress, Qt::Key_Direction_R, Qt::NoModifier);
        QLineEdit::keyPressEvent(&rightToLeft);
    }
    // A validator limits only what is typed or pasted: a text that is set, a picked kind, stays whole.
    if (options.typedLength > 0)
        setValidator(new QRegularExpressionValidator(QRegularExpression(u".{0,%1}"_s.arg(options.typedLength)), this));
    if (options.pickerButton)
        connect(addBoxButton(this, name + u"Picker"_s, u"list"_s, u"בחר סיווג"_s), &QAction::triggered, this,
                &KindBox::pick);
}

std::optional<Kind> KindBox::kind() const
{
    const auto kind = typedKind();
    return kind && lists_->hasKind(*kind) ? kind : std::nullopt;
}

std::optional<Kind> KindBox::typedKind() const
{
    const QString typed = text().trimmed();
    const auto kind = Kind::parse(typed);
    if (!kind && (typed.size() == 1 || !options_.bareDigitOnly))
        return Kind::parse(QString(u'+' + typed));
    return kind;
}

void KindBox::setKind(std::optional<Kind> kind)
{
    setText(!kind ? QString() : options_.signFirst ? kind->stored() : kind->shown());
    setToolTip(kind ? lists_->kindName(*kind).toHtmlEscaped() : QString());
}

void KindBox::pick()
{
    if (isReadOnly() || !mayPick())
        return;
    emit aboutToPick();
    while (const auto choice = pickKind(this, *lists_, kind())) {
        if (!accepts_ || accepts_(*choice)) {
            setKind(choice);
            emit picked(*choice);
            return;
        }
    }
}

void KindBox::mouseDoubleClickEvent(QMouseEvent*)
{
    pick();
}

void KindBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!isLeavingField(*event))
        return;
    if (const auto known = kind())
        setKind(known);
    emit left();
}

} // namespace pekova
