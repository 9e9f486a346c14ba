#include "import/ui/FilterValueBox.h"

#include <QEvent>
#include <QPlainTextEdit>

namespace pekova {
namespace {

// 285 and 1965 twips.
constexpr int lineHeight = 19;
constexpr int grownHeight = 131;

} // namespace

FilterValueBox::FilterValueBox(const QString& name, QWidget* fields) : edit_(new QPlainTextEdit(fields))
{
    edit_->setObjectName(name);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_->setTabChangesFocus(true);
    edit_->installEventFilter(this);
    setFocusProxy(edit_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(lineHeight);
    connect(edit_, &QPlainTextEdit::textChanged, this, &FilterValueBox::textChanged);
}

QString FilterValueBox::text() const
{
    return edit_->toPlainText();
}

void FilterValueBox::setText(const QString& text)
{
    edit_->setPlainText(text);
}

QSize FilterValueBox::sizeHint() const
{
    return {edit_->sizeHint().width(), lineHeight};
}

bool FilterValueBox::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        place();
        break;
    case QEvent::Hide:
        edit_->hide();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool FilterValueBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        place();
        if (covered_)
            covered_->edit().setVisible(event->type() == QEvent::FocusOut && covered_->isVisible());
    }
    return QWidget::eventFilter(watched, event);
}

void FilterValueBox::place()
{
    const bool isGrown = edit_->hasFocus();
    // A scroll bar one line high would show neither its arrows nor its handle: it stands while the box is grown.
    edit_->setVerticalScrollBarPolicy(isGrown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    edit_->setGeometry({mapTo(edit_->parentWidget(), QPoint()), QSize(width(), isGrown ? grownHeight : lineHeight)});
    if (isGrown)
        edit_->raise();
    edit_->setVisible(isVisible());
}

} // namespace pekova
