#include "widgets/AmountBox.h"

#include "core/Amounts.h"
#include "widgets/CalculatorDialog.h"
#include "widgets/Fields.h"

#include <QAction>

namespace pekova {

AmountBox::AmountBox(Services services, const QString& name, AmountBoxOptions options, QWidget* parent)
    : QLineEdit(parent), services_(services), options_(std::move(options))
{
    setObjectName(name);
    if (options_.calculatorButton)
        connect(addBoxButton(this, name + "Calculator", "calculate", "מחשבון"), &QAction::triggered, this,
                &AmountBox::openCalculator);
}

std::optional<double> AmountBox::amount() const
{
    return parseAmount(text());
}

void AmountBox::setAmount(std::optional<double> amount)
{
    setText(!amount ? QString() : options_.plainNumbers ? formatPlainAmount(*amount) : formatSum(*amount));
}

void AmountBox::openCalculator()
{
    if (isReadOnly())
        return;
    // The calculator starts from the amount as it is shown.
    const std::optional<double> typed = amount();
    if (typed)
        setAmount(typed);
    if (const auto result = calculate(this, services_.prompts, typed.value_or(0), options_.calculatorTitle)) {
        setAmount(result);
        emit calculated(amount().value_or(*result));
    }
}

void AmountBox::mouseDoubleClickEvent(QMouseEvent*)
{
    openCalculator();
}

void AmountBox::focusOutEvent(QFocusEvent* event)
{
    const bool leaving = isLeavingField(*event);
    if (leaving && options_.formatOnLeave && amount())
        setAmount(amount());
    QLineEdit::focusOutEvent(event);
    if (leaving)
        emit left();
}

} // namespace pekova
