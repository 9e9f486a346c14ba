#include "view/ui/DateRangeDialog.h"

#include "view/ui/RangePanel.h"
#include "widgets/Buttons.h"
#include "widgets/DateBox.h"
#include "widgets/Dialog.h"

#include <QKeyEvent>

namespace pekova {
namespace {

class DateRangeDialog : public Dialog {
public:
    DateRangeDialog(QWidget* parent, Services services, const DateRangeQuestion& question);

    void accept() override;

    DateRange range;

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* makeBox(Services services, const QString& name, RangeBox which);
    void addFutureButton(QDate firstDay);

    const DateRangeForm form_;
    RangePanel<QDate>* panel_;
};

DateRangeDialog::DateRangeDialog(QWidget* parent, Services services, const DateRangeQuestion& question)
    : Dialog(parent, question.form == DateRangeForm::BetweenOnly ? "frmFilterByDateFromTo" : "frmFilterByDate",
             question.title),
      form_(question.form)
{
    const bool isBetweenOnly = form_ == DateRangeForm::BetweenOnly;
    panel_ = new RangePanel<QDate>(
        services.prompts,
        {.makeBox = [=, this](const QString& name, RangeBox which) { return makeBox(services, name, which); },
         .read = [](const QLineEdit& box) { return static_cast<const DateBox&>(box).date(); },
         .format = formatDate,
         .exactlyCaption = u"בדיוק ב-:"_s,
         .invalid = u"התאריך אינו חוקי"_s,
         .missingFrom = u"יש למלא תאריך התחלה"_s,
         .missingTo = u"יש למלא תאריך סיום"_s,
         .missingExactly = u"יש למלא תאריך"_s,
         .reversed = u"תאריך ההתחלה מאוחר מתאריך הסיום"_s,
         .emptiesInvalidText = true,
         .isBetweenOnly = isBetweenOnly});
    body()->addWidget(panel_);
    if (!isBetweenOnly && question.resetDate)
        addFutureButton(question.resetDate->addDays(1));
    addOkCancel();
    panel_->box(isBetweenOnly ? RangeBox::BetweenFrom : RangeBox::From).setFocus();
    panel_->setBounds(question.range);
}

QLineEdit* DateRangeDialog::makeBox(Services services, const QString& name, RangeBox which)
{
    const std::array titles{u"החל מתאריך"_s, u"עד תאריך"_s, u"בתאריך"_s, u"בין תאריך"_s, u"לבין תאריך"_s};
    auto* box = new DateBox(services, name + (which == RangeBox::Exactly ? u"OnDate"_s : u"Date"_s),
                            {.onEnter = DateBoxOptions::Enter::Nothing,
                             .calendarTitle = titles[static_cast<size_t>(which)],
                             .completesYear = true,
                             .takesOnlyDateKeys = true});
    connect(box, &DateBox::datePicked, box, qOverload<>(&QWidget::setFocus));
    connect(box, &DateBox::enterPressed, this, [this, box] {
        if (!box->isBlank())
            accept();
    });
    return box;
}

void DateRangeDialog::addFutureButton(QDate firstDay)
{
    QPushButton* button = makeButton(u"cmdFutureDate"_s, u"עתידי"_s, u"update"_s);
    button->setFocusPolicy(Qt::NoFocus);
    panel_->addBesideFrom(button);
    connect(button, &QPushButton::clicked, this, [this, firstDay] {
        for (const RangeBox which : {RangeBox::From, RangeBox::BetweenFrom})
            panel_->box(which).setText(formatDate(firstDay));
    });
}

/// Entering a box chooses its row, so Tab only goes between the two boxes that share one.
bool DateRangeDialog::focusNextPrevChild(bool next)
{
    if (form_ == DateRangeForm::BetweenOnly)
        return Dialog::focusNextPrevChild(next);
    QLineEdit& from = panel_->box(RangeBox::BetweenFrom);
    QLineEdit& to = panel_->box(RangeBox::BetweenTo);
    if (focusWidget() == &from && !from.text().isEmpty())
        to.setFocus(Qt::TabFocusReason);
    else if (focusWidget() == &to && !to.text().isEmpty())
        from.setFocus(Qt::TabFocusReason);
    return true;
}

/// Only Cancel and the close box leave the dates unasked; Escape does nothing here.
void DateRangeDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        event->accept();
    else
        Dialog::keyPressEvent(event);
}

void DateRangeDialog::accept()
{
    const bool meansAllDates = form_ != DateRangeForm::Filter && panel_->isChosenRowEmpty();
    if (const auto chosen = meansAllDates ? DateRange() : panel_->checkedBounds()) {
        range = *chosen;
        Dialog::accept();
    }
}

} // namespace

std::optional<DateRange> askDateRange(QWidget* parent, Services services, const DateRangeQuestion& question)
{
    DateRangeDialog dialog(parent, services, question);
    return dialog.run() ? std::optional(dialog.range) : std::nullopt;
}

} // namespace pekova
