// The filters whose criteria are typed: amounts, references and terms.

#include "core/Amounts.h"
#include "core/Texts.h"
#include "view/ui/FilterDialogs.h"
#include "view/ui/RangePanel.h"
#include "widgets/AmountBox.h"
#include "widgets/Dialog.h"
#include "widgets/Fields.h"
#include "widgets/Theme.h"

#include <QFrame>
#include <QLabel>
#include <QRadioButton>

namespace pekova {
namespace {

constexpr int termBoxWidth = 260;
constexpr int termBoxCount = 5;

/// Closes on OK only when `check` has a result.
template <typename Result>
class CheckedDialog : public Dialog {
public:
    using Dialog::Dialog;

    /// `arrange` runs once the buttons are there.
    std::optional<Result> ask(std::function<std::optional<Result>()> check, const std::function<void()>& arrange = {})
    {
        check_ = std::move(check);
        addOkCancel();
        if (arrange)
            arrange();
        return run() ? result_ : std::nullopt;
    }

    void accept() override
    {
        if ((result_ = check_()))
            Dialog::accept();
    }

private:
    std::function<std::optional<Result>()> check_;
    std::optional<Result> result_;
};

RangeEditor<double> numberEditor(Services services, bool isWhole)
{
    const AmountBoxOptions options{.calculatorTitle = u"מ-"_s, .formatOnLeave = false, .plainNumbers = isWhole};
    return {.makeBox =
                [=](const QString& name, RangeBox) {
                    auto* box = new AmountBox(services, name, options);
                    QObject::connect(box, &AmountBox::calculated, box, qOverload<>(&QWidget::setFocus));
                    return box;
                },
            .read =
                [=](const QLineEdit& box) {
                    return isWhole && box.text().contains(u'.') ? std::nullopt : parseAmount(box.text());
                },
            .format = [=](double number) { return isWhole ? QString::number(number, 'f', 0) : formatSum(number); },
            .exactlyCaption = u"בדיוק:"_s,
            .invalid = u"המספר אינו חוקי"_s,
            .missingFrom = u"יש למלא מספר מינימום"_s,
            .missingTo = u"יש למלא מספר מקסימום"_s,
            .missingExactly = u"יש למלא מספר"_s,
            .reversed = u"מספר המינימום גדול ממספר הסיום"_s,
            .isExclusive = isWhole,
            .captionNames = {u"Label4"_s, u"Label3"_s, u"Label5"_s, u"Label7"_s, u"Label6"_s}};
}

/// A box of terms, whose text is selected when it gets the focus.
class TermBox : public QLineEdit {
public:
    TermBox(const QString& name, const QString& text) : QLineEdit(text)
    {
        setObjectName(name);
        setMinimumWidth(termBoxWidth);
    }

    std::function<void()> entered;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        selectAll();
        if (entered)
            entered();
    }
};

using TermBoxes = std::vector<TermBox*>;

/// A box's caption; a clicked one may put the focus in its box, while the box can take it.
class TermCaption : public QLabel {
public:
    TermCaption(const QString& name, const QString& text, QLineEdit* box, bool takesClicks)
        : QLabel(text), box_(box), takesClicks_(takesClicks)
    {
        setObjectName(name);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        QLabel::mousePressEvent(event);
        if (takesClicks_ && box_->isEnabled())
            box_->setFocus(Qt::MouseFocusReason);
    }

private:
    QLineEdit* box_;
    bool takesClicks_;
};

TermBoxes addTermBoxes(QFormLayout& form, const QStringList& labels, const QStringList& texts,
                       bool captionsTakeClicks = false)
{
    TermBoxes boxes;
    for (qsizetype index = 0; index < labels.size(); ++index) {
        boxes.push_back(new TermBox(u"TextBox%1"_s.arg(index + 1), texts.value(index)));
        form.addRow(new TermCaption(u"Label%1"_s.arg(index + 1), labels[index], boxes.back(), captionsTakeClicks),
                    boxes.back());
    }
    return boxes;
}

bool hasText(const QLineEdit* box)
{
    return !box->text().isEmpty();
}

void focusFirstText(const TermBoxes& boxes)
{
    const auto filled = std::ranges::find_if(boxes, hasText);
    (filled == boxes.end() ? boxes.front() : *filled)->setFocus();
}

std::optional<Terms> checkedTerms(Prompts& prompts, const TermBoxes& boxes, QLineEdit* lackingBox = nullptr)
{
    const auto take = [](QLineEdit& box) {
        if (const QString fixed = fixQuotes(box.text()); fixed != box.text())
            box.setText(fixed);
        return box.text();
    };
    Terms terms{.lacking = lackingBox ? take(*lackingBox) : QString()};
    for (QLineEdit* box : boxes)
        terms.contained.push_back(take(*box));
    if (!(terms.contained.join(QString()) + terms.lacking).trimmed().isEmpty())
        return terms;
    prompts.warn(u"יש למלא טקסט לסינון"_s);
    boxes.front()->setFocus();
    return {};
}

TermBoxes addAlternatives(QFormLayout& form, const QString& firstLabel, const Terms& current)
{
    return addTermBoxes(form, QStringList(firstLabel) + QStringList(termBoxCount - 1, u"או:"_s), current.contained);
}

/// An option above a card, which it stands for.
QRadioButton* addMode(Dialog& dialog, const QString& name, const QString& caption, QWidget* content)
{
    auto* option = named<QRadioButton>(name, caption);
    auto* card = new QFrame;
    theme::setLook(card, "card");
    (new QVBoxLayout(card))->addWidget(content);
    dialog.body()->addWidget(option);
    dialog.body()->addWidget(card);
    return option;
}

} // namespace

std::optional<SumCriteria> askSumFilter(QWidget* parent, Services services, const SumCriteria& current)
{
    CheckedDialog<SumCriteria> dialog(parent, u"frmFilterBySum"_s, u"סינון לפי סכום"_s);
    auto* panel = new RangePanel<double>(services.prompts, numberEditor(services, false));
    auto* incomes = named<QRadioButton>(u"optIncomes"_s, u"הכנסות"_s);
    auto* expenses = named<QRadioButton>(u"optExpenses"_s, u"הוצאות"_s);
    auto* all = named<QRadioButton>(u"optAll"_s, u"הכל"_s);
    auto* sides = named<QFrame>(u"Frame1"_s);
    theme::setLook(sides, "card");
    auto* row = new QHBoxLayout(sides);
    for (QRadioButton* option : {incomes, expenses, all})
        row->addWidget(option);
    QRadioButton* side = !current.side ? all : current.side == Side::Income ? incomes : expenses;
    side->setChecked(true);
    dialog.body()->addWidget(panel);
    dialog.body()->addWidget(sides);
    // Entering a box chooses its row, so with no range yet the focus waits outside them.
    side->setFocus();
    panel->setBounds(current.amounts);

    return dialog.ask([&]() -> std::optional<SumCriteria> {
        const auto checked = panel->checkedBounds();
        if (!checked)
            return {};
        const Bounds<double> amounts = typedBounds(*checked, openSumMark);
        if (all->isChecked())
            return SumCriteria{amounts};
        return SumCriteria{amounts, incomes->isChecked() ? Side::Income : Side::Expense};
    });
}

std::optional<ConfirmCriteria> askConfirmFilter(QWidget* parent, Services services, const ConfirmCriteria& current)
{
    CheckedDialog<ConfirmCriteria> dialog(parent, u"frmFilterByConfirm"_s, u"סינון לפי אסמכתא"_s);
    auto* texts = named<QWidget>(u"FrameTEXT"_s);
    auto* form = new QFormLayout(texts);
    form->setContentsMargins({});
    const TermBoxes boxes = addTermBoxes(*form, {u"מכיל:"_s, u"או מכיל:"_s}, current.terms.contained, true);
    auto* numbers = new RangePanel<double>(services.prompts, numberEditor(services, true));
    QRadioButton* byText = addMode(dialog, u"OptTxt"_s, u"סינון לפי טקסט :"_s, texts);
    QRadioButton* byNumber = addMode(dialog, u"OptNumber"_s, u"סינון לפי מספר :"_s, numbers);

    QObject::connect(byText, &QRadioButton::toggled, &dialog, [&](bool isOn) {
        if (!isOn)
            return;
        texts->setEnabled(true);
        if (!texts->isAncestorOf(dialog.focusWidget()))
            focusFirstText(boxes);
        numbers->setEnabled(false);
        numbers->clear();
    });
    QObject::connect(byNumber, &QRadioButton::toggled, &dialog, [&](bool isOn) {
        if (!isOn)
            return;
        numbers->setEnabled(true);
        if (texts->isAncestorOf(dialog.focusWidget()))
            byNumber->setFocus();
        texts->setEnabled(false);
        std::ranges::for_each(boxes, &QLineEdit::clear);
    });
    // Choosing the text mode, even again, starts at the first term.
    QObject::connect(byText, &QRadioButton::clicked, boxes.front(), [=] { boxes.front()->setFocus(); });
    // and choosing the number mode, even again, opens every row.
    QObject::connect(byNumber, &QRadioButton::clicked, numbers, [=] { numbers->enableAllRows(); });
    numbers->rowChosen = [=] { byNumber->setChecked(true); };
    for (TermBox* box : boxes)
        box->entered = [=] { byText->setChecked(true); };
    byText->setFocus();
    if (current.terms.isEmpty())
        numbers->setBounds(current.numbers);
    else
        byText->setChecked(true);

    return dialog.ask([&]() -> std::optional<ConfirmCriteria> {
        if (byText->isChecked()) {
            if (const auto terms = checkedTerms(services.prompts, boxes))
                return ConfirmCriteria{.terms = *terms};
        } else if (byNumber->isChecked()) {
            if (const auto bounds = numbers->checkedBounds())
                return ConfirmCriteria{.numbers = typedBounds(*bounds, openConfirmMark)};
        } else {
            services.prompts.warn(u"לא נבחרה צורת סינון"_s);
        }
        return {};
    });
}

std::optional<Terms> askDetailsFilter(QWidget* parent, Prompts& prompts, const Terms& current)
{
    CheckedDialog<Terms> dialog(parent, u"frmFilterByDetails"_s, u"סינון לפי פירוט"_s);
    QFormLayout* form = dialog.addForm();
    const TermBoxes boxes = addAlternatives(*form, u"מכיל:"_s, current);
    auto* separator = new QFrame;
    theme::setLook(separator, "separator");
    form->addRow(separator);
    auto* lacking = new TermBox(u"TextnotContain"_s, current.lacking);
    form->addRow(u"לא מכיל :"_s, lacking);

    lacking->setEnabled(std::ranges::none_of(boxes, hasText));
    for (TermBox* box : boxes) {
        QObject::connect(box, &QLineEdit::textEdited, lacking, [=] { lacking->setEnabled(!hasText(box)); });
        QObject::connect(lacking, &QLineEdit::textEdited, box, [=] { box->setEnabled(!hasText(lacking)); });
    }
    focusFirstText(boxes);
    return dialog.ask([&] { return checkedTerms(prompts, boxes, lacking); },
                      [&] {
                          dialog.keepTabOrder({dialog.findChild<QWidget*>(u"cmdCancel"_s), lacking});
                      });
}

std::optional<Terms> askCommentFilter(QWidget* parent, Prompts& prompts, const Terms& current)
{
    CheckedDialog<Terms> dialog(parent, u"frmFilterByComment"_s, u"סינון לפי הערה"_s);
    const TermBoxes boxes = addAlternatives(*dialog.addForm(), u"מכילה:"_s, current);
    focusFirstText(boxes);
    return dialog.ask([&] { return checkedTerms(prompts, boxes); });
}

} // namespace pekova
