#include "widgets/Fields.h"

#include "widgets/Icons.h"

#include <QAction>
#include <QFocusEvent>
#include <QToolButton>

namespace pekova {

QLabel* makeLabel(const QString& text, const char* look)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    if (look)
        theme::setLook(label, look);
    return label;
}

QLabel* wrappingLabel(const QString& name, const QString& text, const char* look)
{
    QLabel* label = makeLabel(text, look);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

QLabel* makeGlyphLabel(const QString& glyph, QColor colour, int size)
{
    auto* label = new QLabel;
    label->setPixmap(glyphIcon(glyph, colour).pixmap(size));
    label->setFixedSize(size, size);
    return label;
}

QLineEdit* makePathBox(const QString& name, const QString& text)
{
    auto* box = named<QLineEdit>(name, text);
    box->setLayoutDirection(Qt::LeftToRight);
    box->setMinimumWidth(340);
    return box;
}

QLineEdit* makePasswordBox(const QString& name)
{
    auto* box = named<QLineEdit>(name);
    box->setEchoMode(QLineEdit::Password);
    return box;
}

QAction* addBoxButton(QLineEdit* box, const QString& name, const QString& glyph, const QString& toolTip)
{
    QAction* action = box->addAction(glyphIcon(glyph), QLineEdit::TrailingPosition);
    action->setToolTip(toolTip);
    box->findChildren<QToolButton*>().last()->setObjectName(name);
    return action;
}

bool isLeavingField(const QFocusEvent& event)
{
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

} // namespace pekova
