#include "widgets/Dialog.h"

#include "widgets/Buttons.h"
#include "widgets/Theme.h"

#include <QKeyEvent>
#include <QScreen>
#include <QToolButton>

namespace pekova {
namespace {

/// Whether something shown can use more height, as a grid or a text area can. A stretch only fills what room there is.
bool growsTaller(QLayoutItem& item)
{
    if (item.isEmpty() || item.spacerItem())
        return false;
    if (const QWidget* widget = item.widget()) {
        if (widget->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag)
            return true;
        return widget->layout() && growsTaller(*widget->layout());
    }
    QLayout* layout = item.layout();
    for (int index = 0; layout && index < layout->count(); ++index)
        if (growsTaller(*layout->itemAt(index)))
            return true;
    return false;
}

} // namespace

Dialog::Dialog(QWidget* parent, const QString& name, const QString& title)
    : QDialog(parent), body_(new QVBoxLayout), footer_(new QFrame), buttons_(new QHBoxLayout(footer_))
{
    setObjectName(name);
    setWindowTitle(title);

    body_->setContentsMargins(theme::margin, theme::margin, theme::margin, theme::margin);
    body_->setSpacing(12);
    theme::setLook(footer_, "footer");
    buttons_->setContentsMargins(theme::margin, 10, theme::margin, 10);
    buttons_->setSpacing(theme::spacing);
    buttons_->addStretch();

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins({});
    frame->setSpacing(0);
    frame->addLayout(body_, 1);
    frame->addWidget(footer_);
    footer_->hide();
}

QFormLayout* Dialog::addForm()
{
    auto* form = new QFormLayout;
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(theme::spacing);
    body_->addLayout(form);
    return form;
}

QPushButton* Dialog::addOk(const QString& caption, const QString& name)
{
    QPushButton* button = addButton(name, caption);
    makeDefault(button);
    connect(button, &QPushButton::clicked, this, &QDialog::accept);
    return button;
}

QPushButton* Dialog::addCancel(const QString& caption, const QString& name)
{
    QPushButton* button = addButton(name, caption);
    button->setFocusPolicy(Qt::TabFocus);
    connect(button, &QPushButton::clicked, this, &QDialog::reject);
    return button;
}

void Dialog::addOkCancel()
{
    addOk();
    addCancel();
}

QPushButton* Dialog::addButton(const QString& name, const QString& caption, const QString& glyph)
{
    QPushButton* button = makeButton(name, caption, glyph);
    buttons_->addWidget(button);
    footer_->show();
    return button;
}

QPushButton* Dialog::addSideButton(const QString& name, const QString& caption, const QString& glyph)
{
    QPushButton* button = addButton(name, caption, glyph);
    buttons_->removeWidget(button);
    buttons_->insertWidget(sideButtons_++, button);
    return button;
}

void Dialog::centreButtons()
{
    buttons_->addStretch();
}

void Dialog::makeDefault(QPushButton* button)
{
    button->setDefault(true);
    theme::setLook(button, "primary");
}

void Dialog::placeBeside(const QWidget* anchor)
{
    adjustSize();
    // Level with the field, and ending where the field's button begins: that button is the one that opened it.
    const auto buttons = anchor->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
    const QWidget* button = buttons.isEmpty() ? anchor : buttons.last();
    const QRect room = anchor->screen()->availableGeometry();
    const int right = button->mapToGlobal(QPoint(0, 0)).x();
    const int top = anchor->mapToGlobal(QPoint(0, 0)).y();
    move(std::max(room.left(), std::min(right, room.right()) - width()),
         std::max(room.top(), std::min(top, room.bottom() - frameGeometry().height())));
}

void Dialog::placeLeftOfCell(const QWidget* cell)
{
    constexpr int keptBesideCell = 67;
    layout()->activate();
    adjustSize();
    const QPoint corner = cell->mapToGlobal(QPoint(0, 0));
    const QWidget* owner = cell->window();
    // The frame is known only once shown: this dialog gets one like its window's.
    const QSize frame = owner->frameGeometry().size() - owner->size();
    const int height = this->height() + frame.height();
    const int top =
        corner.y() + height <= owner->frameGeometry().bottom() ? corner.y() : corner.y() - height + keptBesideCell;
    const QRect room = cell->screen()->availableGeometry();
    move(std::max(room.left(), corner.x() - width() - frame.width()), std::max(room.top(), top));
}

void Dialog::showEvent(QShowEvent* event)
{
    // A dialog of fields has no use for more room. Left resizable, the window manager draws a grip below its buttons.
    if (!testAttribute(Qt::WA_Resized) && !growsTaller(*body_)) {
        layout()->setSizeConstraint(QLayout::SetFixedSize);
        layout()->activate();
    }
    // Tab reaches the buttons last and in the order in which they stand, also where fields were added after them.
    for (int index = 0; index < buttons_->count(); ++index) {
        QWidget* button = buttons_->itemAt(index)->widget();
        if (QWidget* last = previousInFocusChain(); button && button != last)
            setTabOrder(last, button);
    }
    for (size_t index = 1; index < tabOrder_.size(); ++index)
        QWidget::setTabOrder(tabOrder_[index - 1], tabOrder_[index]);
    QDialog::showEvent(event);
}

void Dialog::keyPressEvent(QKeyEvent* event)
{
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    if (focused && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        focused->click();
    else
        QDialog::keyPressEvent(event);
}

void bringSelfToTop(QWidget* window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace pekova
