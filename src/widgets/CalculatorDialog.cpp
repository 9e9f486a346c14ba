#include "widgets/CalculatorDialog.h"

#include "platform/Failure.h"
#include "widgets/Buttons.h"
#include "widgets/Calculator.h"
#include "widgets/Dialog.h"
#include "widgets/Fields.h"
#include "widgets/Keys.h"
#include "widgets/Theme.h"

#include <QKeyEvent>

namespace pekova {
namespace {

class CalculatorDialog : public Dialog {
public:
    CalculatorDialog(QWidget* parent, Prompts& prompts, double start, const QString& title)
        : Dialog(parent, "frmCalc", title), prompts_(prompts), calculator_(start)
    {
        auto* panel = new QWidget;
        panel->setLayoutDirection(Qt::LeftToRight);
        keys_ = new QGridLayout(panel);
        keys_->setContentsMargins({});
        keys_->setSpacing(6);
        body()->addWidget(panel);
        addDisplay();
        addKeys();
        addOk()->setFocusPolicy(Qt::NoFocus);
        addCancel()->setFocusPolicy(Qt::NoFocus);
        layout()->setSizeConstraint(QLayout::SetFixedSize);
        setFocus();
    }

    double value() const { return calculator_.value(); }

    void accept() override
    {
        press(&Calculator::equals);
        Dialog::accept();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Of the letters, only the small ones are keys.
        if (const QString typed = event->text(); typed.size() == 1 && typed.front().isUpper())
            return;
        // The keypad's digits arrive as the digit keys, with the keypad modifier.
        if (QPushButton* key = shortcuts_.value(physicalKey(*event)))
            key->click();
    }

private:
    using Action = std::function<void(Calculator&)>;

    void addDisplay()
    {
        theme::setLook(display_, "display");
        display_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        display_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        theme::setLook(memory_, "heading");
        memory_->setAlignment(Qt::AlignCenter);
        keys_->addWidget(display_, 0, 0, 1, 6);
        keys_->addWidget(memory_, 1, 0);
    }

    void addKeys()
    {
        using enum Calculator::Operation;
        const auto operation = [](Calculator::Operation next) { return [next](Calculator& c) { c.operate(next); }; };
        addKey("cmdBackspace", "->", 1, 1, &Calculator::backspace);
        addKey("cmdClearEntry", "CE", 1, 2, &Calculator::clearEntry);
        addKey("cmdClear", "C", 1, 3, &Calculator::clearAll, Qt::Key_Escape);
        addKey("cmdMemClear", "MC", 2, 0, &Calculator::memoryClear);
        addKey("cmdMemRead", "MR", 3, 0, &Calculator::memoryRead);
        addKey("cmdMemStore", "MS", 4, 0, &Calculator::memoryStore);
        addKey("cmdMemAdd", "M+", 5, 0, &Calculator::memoryAdd);
        addKey("cmdDiv", "/", 1, 4, operation(Divide), Qt::Key_Slash);
        addKey("cmdMult", "*", 2, 4, operation(Multiply), Qt::Key_Asterisk);
        addKey("cmdSubt", "-", 3, 4, operation(Subtract), Qt::Key_Minus);
        addKey("cmdAdd", "+", 4, 4, operation(Add), Qt::Key_Plus);
        addKey("cmdEquals", "=", 5, 4, &Calculator::equals, Qt::Key_Return);
        addKey("cmdPlusMinus", "-", 5, 2, &Calculator::changeSign, Qt::Key_X);
        addKey("cmdPoint", ".", 5, 3, &Calculator::point, Qt::Key_Period);
        // Three keys beside the operations have no caption and do nothing, as on the calculator that users know.
        for (int row = 2; row <= 4; ++row) {
            QPushButton* blank = makeButton(u"cmdBlank%1"_s.arg(row - 1), {});
            theme::setLook(blank, "key");
            blank->setFocusPolicy(Qt::NoFocus);
            keys_->addWidget(blank, row, 5);
        }
        for (int digit = 0; digit <= 9; ++digit) {
            const int row = digit == 0 ? 5 : 4 - (digit - 1) / 3;
            const int column = digit == 0 ? 1 : 1 + (digit - 1) % 3;
            const auto action = [digit](Calculator& c) { c.digit(digit); };
            QPushButton* key = addKey(u"cmdDigit%1"_s.arg(digit), QString::number(digit), row, column, action,
                                      Qt::Key(Qt::Key_0 + digit));
            theme::setLook(key, "digitKey");
            // The characters "`" and "a" to "i" are the digits as well.
            shortcuts_[digit == 0 ? Qt::Key_QuoteLeft : Qt::Key_A + digit - 1] = key;
        }
    }

    QPushButton* addKey(const QString& name, const QString& caption, int row, int column, const Action& action,
                        std::optional<Qt::Key> shortcut = {})
    {
        // Embedded left to right, or M+ would read +M.
        QPushButton* key = makeButton(name, u"\u202a%1\u202c"_s.arg(caption));
        theme::setLook(key, "key");
        key->setFocusPolicy(Qt::NoFocus);
        connect(key, &QPushButton::clicked, this, [this, action] { press(action); });
        keys_->addWidget(key, row, column);
        if (shortcut)
            shortcuts_[*shortcut] = key;
        return key;
    }

    void press(const Action& action)
    {
        try {
            action(calculator_);
        } catch (const Failure& refusal) {
            prompts_.warn(refusal.message());
        }
        display_->setText(calculator_.display());
        memory_->setText(calculator_.hasMemory() ? "M" : "");
    }

    Prompts& prompts_;
    Calculator calculator_;
    QLabel* display_ = named<QLabel>("txtNum", calculator_.display());
    QLabel* memory_ = named<QLabel>("txtMem");
    QGridLayout* keys_;
    QHash<int, QPushButton*> shortcuts_;
};

} // namespace

std::optional<double> calculate(QWidget* anchor, Prompts& prompts, double start, const QString& title)
{
    CalculatorDialog dialog(anchor, prompts, start, title);
    if (qobject_cast<QLineEdit*>(anchor))
        dialog.placeBeside(anchor);
    return dialog.run() ? std::optional(dialog.value()) : std::nullopt;
}

} // namespace pekova
