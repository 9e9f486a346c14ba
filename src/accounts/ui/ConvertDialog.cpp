#include "accounts/ui/ConvertDialog.h"

#include "accounts/Conversion.h"
#include "core/Amounts.h"
#include "widgets/Fields.h"

#include <QRadioButton>

namespace pekova {

namespace {

/// Four decimals, or more where four would change the number.
QString numberText(double number)
{
    const QString text = QString::number(number, 'f', 4);
    return text.toDouble() != number ? QString::number(number, 'f', QLocale::FloatingPointShortest) : text;
}

} // namespace

std::optional<double> ConvertDialog::choose(QWidget* parent, Services services, double factor, Trial fits)
{
    ConvertDialog dialog(parent, services, factor, std::move(fits));
    return dialog.run() ? std::optional(dialog.factor_) : std::nullopt;
}

ConvertDialog::ConvertDialog(QWidget* parent, Services services, double factor, Trial fits)
    : Dialog(parent, u"frmConvert"_s, u"המרת מטבעות"_s), services_(services), factor_(factor), fits_(std::move(fits))
{
    auto* form = new QGridLayout;
    body()->addLayout(form);
    auto* none = named<QRadioButton>(u"optNone"_s, u"ללא הכפלה"_s);
    form->addWidget(none, 0, 0);
    operations_ = {addOperation(*form, u"Mult"_s, u"מוכפל ב:"_s, 1), addOperation(*form, u"Div"_s, u"מחולק ב:"_s, -1)};
    addOkCancel();
    ok_ = findChild<QPushButton*>(u"cmdOK"_s);
    // A click on Cancel takes the focus from a box, which then has its text checked.
    findChild<QPushButton*>(u"cmdCancel"_s)->setFocusPolicy(Qt::StrongFocus);

    none->setChecked(true);
    none->setFocus();
    // The rotated report reads its factor back as a whole number, and a multiplier or divisor of 1 as none.
    const bool isRotated = bool(fits_);
    const qint64 whole = wholeConversionNumber(factor);
    for (const Operation& operation : operations_) {
        if (factor * operation.sign > 0 && (!isRotated || whole != 1)) {
            operation.option->setChecked(true);
            operation.box->setText(isRotated ? QString::number(whole) : numberText(std::abs(factor)));
            operation.box->setFocus();
        }
    }
}

ConvertDialog::Operation ConvertDialog::addOperation(QGridLayout& form, const QString& name, const QString& caption,
                                                     int sign)
{
    const Operation operation{named<QRadioButton>("opt" + name, caption), named<QLineEdit>("txt" + name), sign};
    const int row = form.rowCount();
    form.addWidget(operation.option, row, 0);
    form.addWidget(operation.box, row, 1);
    operation.box->installEventFilter(this);
    connect(operation.option, &QRadioButton::clicked, operation.box, qOverload<>(&QWidget::setFocus));
    return operation;
}

bool ConvertDialog::eventFilter(QObject* watched, QEvent* event)
{
    const auto operation = std::ranges::find(operations_, watched, &Operation::box);
    if (operation == operations_.end())
        return Dialog::eventFilter(watched, event);

    QLineEdit* box = operation->box;
    if (event->type() == QEvent::FocusIn) {
        operation->option->setChecked(true);
        box->selectAll();
    } else if (event->type() == QEvent::FocusOut && isLeavingField(*static_cast<QFocusEvent*>(event))) {
        // A message must not open in the middle of a change of focus. OK makes its own check; Cancel, reached by the
        // mouse or the keyboard, does not spare the box, though Escape closes the dialog at once.
        QTimer::singleShot(0, this, [this, box] {
            if (isVisible() && !box->text().trimmed().isEmpty() && focusWidget() != ok_ && !box->hasFocus())
                requireNumber(*box);
        });
    }
    return false;
}

std::optional<double> ConvertDialog::requireNumber(QLineEdit& box)
{
    const auto number = parseAmount(box.text().trimmed());
    if (number && *number > 0)
        return number;
    box.setFocus();
    services_.prompts.warn(number ? u"יש למלא מספר חיובי"_s : u"יש למלא מספר"_s);
    return std::nullopt;
}

void ConvertDialog::accept()
{
    double factor = 0;
    for (const Operation& operation : operations_) {
        if (!operation.option->isChecked())
            continue;
        const auto number = requireNumber(*operation.box);
        if (!number)
            return;
        factor = *number * operation.sign;
    }
    if (fits_ && !fits_(factor)) {
        // It has no title of its own.
        services_.prompts.show(
            {.text = u"ערך ההכפלה / חלוקה גדול מידי וגורם למספרים חורגים , תקן את הערך למספר קטן יותר"_s,
             .icon = Message::Icon::Warning,
             .title = u" "_s});
        return;
    }
    factor_ = factor;
    Dialog::accept();
}

} // namespace pekova
