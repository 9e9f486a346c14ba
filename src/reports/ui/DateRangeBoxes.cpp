#include "reports/ui/DateRangeBoxes.h"

#include "core/Prompts.h"
#include "widgets/DateBox.h"
#include "widgets/Fields.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

namespace pekova {

DateRangeBoxes::DateRangeBoxes(Services services, const DateRangeOptions& options)
    : services_(services), reversed_(options.reversed), refusalsReadLeftToRight_(options.refusalsReadLeftToRight),
      tabReturnsToStart_(options.tabReturnsToStart)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins({});
    grid->setSpacing(3);
    const auto add = [&](int column, const QString& name, const QString& caption, const QString& label,
                         const QString& invalid, DateBoxOptions::Enter onEnter, bool completesYear) {
        auto* box = new DateBox(services, name + options.nameSuffix,
                                {.onLeave = DateBoxOptions::Leave::Check,
                                 .onEnter = onEnter,
                                 .invalidMessage = invalid,
                                 .calendarTitle = caption,
                                 .completesYear = completesYear,
                                 .takesOnlyDateKeys = options.takesOnlyDateKeys,
                                 .sharesLastText = true});
        grid->addWidget(makeLabel(label), 0, column);
        grid->addWidget(box, 1, column);
        return box;
    };
    from_ = add(0, u"txtFrom"_s, u"מתאריך"_s, u"מתאריך:"_s, options.invalidStart,
                options.startEnterMovesOn ? DateBoxOptions::Enter::NextField : DateBoxOptions::Enter::Nothing,
                options.completesYear);
    to_ = add(1, u"txtTo"_s, u"עד תאריך"_s, options.endLabel, options.invalidEnd, DateBoxOptions::Enter::Nothing,
              options.completesYear && !options.endTakesOnlyWholeDates);
    endLeadsTo_ = from_;
    connect(to_, &DateBox::enterPressed, this, [this, options] {
        // A day and a month with their slash, such as "31/04/", are taken as of this year and shown, whatever they
        // make.
        const QString typed = to_->text();
        const bool isDayAndMonth = typed.size() == 6 && typed.endsWith(u'/');
        if (to_->date() || (isDayAndMonth && options.completesYear && !options.endTakesOnlyWholeDates))
            emit entered();
        else if (!options.endTakesOnlyWholeDates)
            endLeadsTo_->setFocus();
    });
    if (options.tabReturnsToStart)
        to_->installEventFilter(this);
}

bool DateRangeBoxes::eventFilter(QObject* watched, QEvent* event)
{
    const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
    if (watched != to_ || !key)
        return QWidget::eventFilter(watched, event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && enterButton_ && !enterButton_->isEnabled())
        return true;
    if (!tabReturnsToStart_ || key->key() != Qt::Key_Tab || key->modifiers() != Qt::NoModifier)
        return QWidget::eventFilter(watched, event);
    // Leaving the box adds the year.
    endLeadsTo_->setFocus(Qt::TabFocusReason);
    return true;
}

void DateRangeBoxes::takeEnterOnlyWhileEnabled(const QWidget& button)
{
    enterButton_ = &button;
    to_->installEventFilter(this);
}

void DateRangeBoxes::setRange(DateRange range)
{
    from_->setDate(range.from);
    to_->setDate(range.to);
}

std::optional<DateRange> DateRangeBoxes::requireRange()
{
    const QString invalid = u"התאריך אינו חוקי"_s;
    const OptionalDate from = from_->requireDate(invalid, refusalsReadLeftToRight_);
    const OptionalDate to = from ? to_->requireDate(invalid, refusalsReadLeftToRight_) : std::nullopt;
    if (!to)
        return {};
    if (*to >= *from)
        return DateRange{*from, *to};
    services_.prompts.show(
        {.text = reversed_, .icon = Message::Icon::Warning, .readsLeftToRight = refusalsReadLeftToRight_});
    to_->setFocus();
    return {};
}

} // namespace pekova
