#include "view/ui/RangePanel.h"

#include "widgets/Fields.h"
#include "widgets/Theme.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTimer>

namespace pekova {

using enum RangeBox;

namespace {

constexpr int boxWidth = 136;

RangeBox rowOf(qsizetype box)
{
    return std::min(static_cast<RangeBox>(box), BetweenFrom);
}

} // namespace

template <typename Value>
RangePanel<Value>::RangePanel(Prompts& prompts, RangeEditor<Value> editor)
    : prompts_(prompts), editor_(std::move(editor)), options_(new QButtonGroup(this)), grid_(new QGridLayout(this)),
      betweenLabel_(makeLabel(u"ל:"_s))
{
    betweenLabel_->setObjectName(editor_.captionNames[4]);
    grid_->setContentsMargins({});
    grid_->setSpacing(theme::spacing);
    for (const QString name : {"txtFrom", "txtTo", "txtExactly", "txtBetweenFrom", "txtBetweenTo"}) {
        boxes_.push_back(editor_.makeBox(name, static_cast<RangeBox>(boxes_.size())));
        boxes_.back()->setFixedWidth(boxWidth);
        boxes_.back()->installEventFilter(this);
    }
    addRow(From, u"optFrom"_s, u"החל מ-:"_s);
    addRow(To, u"optTo"_s, u"עד:"_s);
    addRow(Exactly, u"optExactly"_s, editor_.exactlyCaption);
    addRow(BetweenFrom, u"optBetween"_s, u"בין:"_s);
    grid_->addWidget(betweenLabel_, static_cast<int>(BetweenFrom), 2);
    grid_->addWidget(&box(BetweenTo), static_cast<int>(BetweenFrom), 3);
    grid_->setColumnStretch(4, 1);
    betweenLabel_->installEventFilter(this);
    connect(options_, &QButtonGroup::idClicked, this, [this](int row) { optionClicked(static_cast<RangeBox>(row)); });
}

template <typename Value>
void RangePanel<Value>::addRow(RangeBox first, const QString& name, const QString& caption)
{
    const int row = static_cast<int>(first);
    auto* option = named<QRadioButton>(name, editor_.isExclusive ? QString() : caption);
    // The keyboard chooses a row by its box, unless that box is disabled.
    option->setFocusPolicy(editor_.isExclusive ? Qt::TabFocus : Qt::NoFocus);
    options_->addButton(option, row);
    if (editor_.isExclusive) {
        auto* label = makeLabel(caption);
        label->setObjectName(editor_.captionNames[static_cast<size_t>(row)]);
        label->installEventFilter(this);
        captions_[label] = first;
        auto* both = new QWidget;
        auto* line = new QHBoxLayout(both);
        line->setContentsMargins({});
        line->addWidget(option);
        line->addWidget(label);
        line->addStretch();
        grid_->addWidget(both, row, 0);
    } else {
        grid_->addWidget(option, row, 0);
    }
    grid_->addWidget(&box(first), row, 1);
    if (editor_.isBetweenOnly && first != BetweenFrom) {
        option->hide();
        box(first).hide();
    }
}

template <typename Value>
void RangePanel<Value>::addBesideFrom(QWidget* widget)
{
    grid_->addWidget(widget, 0, 3);
}

template <typename Value>
void RangePanel<Value>::setBounds(const Bounds<Value>& bounds)
{
    if (bounds.isOpen())
        return;
    const bool isBetween = editor_.isBetweenOnly || (bounds.from && bounds.to && bounds.from != bounds.to);
    const RangeBox row = isBetween ? BetweenFrom : !bounds.to ? From : !bounds.from ? To : Exactly;
    if (bounds.from)
        box(row).setText(editor_.format(*bounds.from));
    if (bounds.to)
        box(isBetween ? BetweenTo : row).setText(editor_.format(*bounds.to));
    chooseRow(row);
    box(row).setFocus();
}

template <typename Value>
RangeBox RangePanel<Value>::chosenRow() const
{
    return row_.value_or(BetweenFrom);
}

template <typename Value>
void RangePanel<Value>::chooseRow(RangeBox row)
{
    row_ = row;
    options_->button(static_cast<int>(row))->setChecked(true);
    if (rowChosen)
        rowChosen();
    if (!editor_.isExclusive)
        return;
    // The focus goes ahead, or Qt would hand it from the disabled box to some other row.
    box(row).setEnabled(true);
    if (row != BetweenFrom || !box(BetweenTo).hasFocus())
        box(row).setFocus();
    for (qsizetype index = 0; index < std::ssize(boxes_); ++index)
        boxes_[index]->setEnabled(rowOf(index) == row);
}

template <typename Value>
void RangePanel<Value>::optionClicked(RangeBox row)
{
    if (editor_.isExclusive && row != row_)
        std::ranges::for_each(boxes_, &QLineEdit::clear);
    chooseRow(row);
    box(row).setFocus();
}

template <typename Value>
void RangePanel<Value>::clear()
{
    row_.reset();
    options_->setExclusive(false);
    for (QAbstractButton* option : options_->buttons())
        option->setChecked(false);
    options_->setExclusive(true);
    for (QLineEdit* each : boxes_) {
        each->clear();
        each->setEnabled(true);
    }
}

template <typename Value>
void RangePanel<Value>::enableAllRows()
{
    for (QLineEdit* each : boxes_)
        each->setEnabled(true);
}

template <typename Value>
bool RangePanel<Value>::isChosenRowEmpty() const
{
    return box(chosenRow()).text().isEmpty() && (chosenRow() != BetweenFrom || box(BetweenTo).text().isEmpty());
}

template <typename Value>
std::optional<Bounds<Value>> RangePanel<Value>::checkedBounds()
{
    const RangeBox row = chosenRow();
    const auto first = require(box(row), row == To        ? editor_.missingTo
                                         : row == Exactly ? editor_.missingExactly
                                                          : editor_.missingFrom);
    if (!first)
        return {};
    if (row != BetweenFrom)
        return Bounds<Value>{row == To ? std::nullopt : first, row == From ? std::nullopt : first};
    const auto last = require(box(BetweenTo), editor_.missingTo);
    if (!last)
        return {};
    if (*last < *first) {
        prompts_.warn(editor_.reversed);
        box(BetweenFrom).setFocus();
        return {};
    }
    return Bounds<Value>{first, last};
}

template <typename Value>
std::optional<Value> RangePanel<Value>::require(QLineEdit& box, const QString& missing)
{
    const auto value = valueIn(box);
    if (!value) {
        const bool isBlank = box.text().trimmed().isEmpty();
        // The text stays in view behind the message, and goes once it has been read.
        prompts_.warn(isBlank ? missing : editor_.invalid);
        if (editor_.emptiesInvalidText)
            box.clear();
        box.setFocus();
    }
    return value;
}

template <typename Value>
std::optional<Value> RangePanel<Value>::valueIn(const QLineEdit& box) const
{
    const auto typed = typed_.find(&box);
    if (typed != typed_.end() && typed->second.first == box.text())
        return typed->second.second;
    return editor_.read(box);
}

template <typename Value>
void RangePanel<Value>::tidy(QLineEdit& box)
{
    if (!box.isVisible() || box.hasFocus() || box.text().trimmed().isEmpty())
        return;
    if (const auto value = editor_.read(box)) {
        box.setText(editor_.format(*value));
        typed_[&box] = {box.text(), *value};
        return;
    }
    // Whatever the user went on to may hold a wrong text too: the two must not send the focus back and forth.
    for (QLineEdit* other : boxes_) {
        if (other != &box && !editor_.read(*other))
            other->clear();
    }
    require(box, {});
}

template <typename Value>
bool RangePanel<Value>::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = std::ranges::find(boxes_, watched);
    const auto caption = captions_.find(watched);
    if (event->type() == QEvent::MouseButtonPress && caption != captions_.end()) {
        if (caption->second != BetweenFrom && box(caption->second).isEnabled())
            box(caption->second).setFocus();
    } else if (watched == betweenLabel_ && event->type() == QEvent::MouseButtonPress && !editor_.isExclusive) {
        box(BetweenTo).setFocus();
    } else if (found != boxes_.end() && event->type() == QEvent::FocusIn) {
        // Entering a box of the chosen row closes the others again, after the mode opened them all.
        if (const RangeBox row = rowOf(found - boxes_.begin()); row != row_ || editor_.isExclusive)
            chooseRow(row);
        (*found)->selectAll();
    } else if (found != boxes_.end() && event->type() == QEvent::FocusOut &&
               isLeavingField(static_cast<QFocusEvent&>(*event))) {
        // A message must not open in the middle of a change of focus.
        QTimer::singleShot(0, this, [this, left = *found] { tidy(*left); });
    }
    return QWidget::eventFilter(watched, event);
}

template class RangePanel<QDate>;
template class RangePanel<double>;

} // namespace pekova
