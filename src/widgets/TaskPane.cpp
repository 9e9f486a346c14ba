#include "widgets/TaskPane.h"

#include "widgets/Fields.h"
#include "widgets/Theme.h"

#include <QVBoxLayout>

namespace pekova {

TaskPane::TaskPane(const QString& name, QWidget* parent) : QFrame(parent), column_(new QVBoxLayout(this))
{
    setObjectName(name);
    theme::setLook(this, "pane");
    column_->setContentsMargins(theme::spacing, theme::spacing, theme::spacing, theme::spacing);
    column_->setSpacing(3);
}

QLabel* TaskPane::addHeading(const QString& text)
{
    QLabel* heading = makeLabel(text, "paneHeading");
    column_->addWidget(heading);
    return heading;
}

TaskpaneButton* TaskPane::addButton(const QString& name, const QString& caption, const QString& glyph,
                                    TaskpaneButton::Variant variant)
{
    auto* button = new TaskpaneButton(name, caption, glyph, variant);
    column_->addWidget(button);
    return button;
}

} // namespace pekova
