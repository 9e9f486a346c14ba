#include "view/ui/SearchField.h"

#include "classification/ui/KindBox.h"
#include "classification/ui/TypeBox.h"
#include "core/Texts.h"
#include "ledger/LedgerSession.h"
#include "widgets/DateBox.h"
#include "widgets/Fields.h"

#include <QFocusEvent>
#include <QSignalBlocker>

namespace pekova {

SearchField::SearchField(const QString& name, const LedgerSession* session) : textBox_(named<QLineEdit>(name))
{
    constexpr int width = 250;
    setMinimumWidth(width);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    std::vector<QLineEdit*> boxes{textBox_};
    if (session) {
        dateBox_ = new DateBox(session->services(), name);
        kindBox_ = new KindBox(name, session->classification(), {});
        typeBox_ =
            new TypeBox(name, session->services().prompts, session->classification(), {.use = PickerUse::Searching});
        typeBox_->setSide(Side::Income);
        dateBox_->installEventFilter(this);
        boxes.insert(boxes.end(), {dateBox_, kindBox_, typeBox_});
    }
    for (QLineEdit* each : boxes) {
        addWidget(each);
        connect(each, &QLineEdit::textChanged, this, &SearchField::changed);
        connect(each, &QLineEdit::returnPressed, this, &SearchField::entered);
    }
}

bool SearchField::eventFilter(QObject* watched, QEvent* event)
{
    // A date left half typed is started afresh on coming back to it.
    if (watched == dateBox_ && event->type() == QEvent::FocusIn && isLeavingField(static_cast<QFocusEvent&>(*event)) &&
        !dateBox_->date())
        dateBox_->clear();
    return QStackedWidget::eventFilter(watched, event);
}

QLineEdit* SearchField::box() const
{
    return static_cast<QLineEdit*>(currentWidget());
}

void SearchField::setContent(SearchedColumn::Content content)
{
    using enum SearchedColumn::Content;
    QLineEdit* next = content == Date ? dateBox_ : content == Kind ? kindBox_ : content == Type ? typeBox_ : textBox_;
    if (next == box())
        return;
    // The type box shows only a type: another text passes through it and stays the text searched for, until a type
    // is picked; the type picked last comes back with its name.
    const QString carried = box() == typeBox_ && !typeBox_->typeNum() ? textKeptByType_ : text();
    setCurrentWidget(next);
    if (next == typeBox_) {
        textKeptByType_ = carried;
        if (typeBox_->text() != carried) {
            const QSignalBlocker keepsText(typeBox_);
            typeBox_->setTypeNum({});
        }
        return;
    }
    setText(carried);
    emit changed();
}

void SearchField::setSide(Side side)
{
    typeBox_->setSide(side);
    typeBox_->setTypeNum({});
}

void SearchField::setTextDirection(Qt::LayoutDirection direction)
{
    textBox_->setLayoutDirection(direction);
}

QString SearchField::text() const
{
    return box()->text();
}

void SearchField::setText(const QString& text)
{
    if (box() == typeBox_)
        typeBox_->setTypeNum({});
    else if (box() == dateBox_)
        dateBox_->setDate(parseDate(text));
    else
        box()->setText(text);
}

std::optional<int> SearchField::typeNum() const
{
    return box() == typeBox_ ? typeBox_->typeNum() : std::nullopt;
}

void SearchField::tidy()
{
    if (box() == dateBox_ && dateBox_->date())
        dateBox_->setDate(dateBox_->date());
    else if (box() == kindBox_ && Kind::parse(text()))
        kindBox_->setText(Kind::parse(text())->stored());
    else if (box() == textBox_ && text().contains(u'\''))
        setText(fixQuotes(text()));
}

void SearchField::takeFocus()
{
    box()->setFocus();
    box()->selectAll();
}

} // namespace pekova
