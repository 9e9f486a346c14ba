#include "support/Windows.h"
#include "widgets/AmountBox.h"
#include "widgets/CalculatorDialog.h"

namespace pekova::test {
namespace {

class CalculatorTest : public ServicesTest {
protected:
    /// Words that begin with "cmd" are buttons, and the others are typed.
    std::optional<double> resultOf(const QString& keys)
    {
        expectDialog("frmCalc", [&](QWidget& calculator) {
            for (const QString& word : keys.split(u' '))
                word.startsWith("cmd") ? click(calculator, word) : type(calculator, word);
            click(calculator, "cmdOK");
        });
        return calculate(nullptr, prompts, 0);
    }
};

TEST_F(CalculatorTest, ADoubleClickOnAnAmountWorksItOutInKeyedOrder)
{
    AmountBox box(services, "txtIn");
    showWindow(box);
    type(box, "100");
    expectDialog("frmCalc", [](QWidget& calculator) {
        EXPECT_EQ(textOf(calculator, "txtNum"), "100");
        type(calculator, "+20*3");
        screenshot(calculator, "calculator");
        clickCaption(calculator, "אישור");
    });
    doubleClick(box);
    EXPECT_EQ(box.text(), "360.00");

    expectDialog("frmCalc", [](QWidget& calculator) {
        type(calculator, "7");
        calculator.close();
    });
    click(box, "txtInCalculator");
    EXPECT_EQ(box.text(), "360.00");
}

TEST_F(CalculatorTest, Keys)
{
    const std::pair<const char*, double> cases[] = {
        {"2+3*+1", 6},
        {"5+\n\n", 5},
        {"9-4/2", 2.5},
        {"12345678901234", 123456789012},
        {"1.5 cmdClearEntry 2.5", 2.5},
        {"1. cmdBackspace .5", 1.5},
        {"12\b", 12},
        {"2+3\nx+3", -2},
        {"5+x3\n", 8},
        {"5*x3\n", 15},
        {"5+x\n", -5},
        {"5x cmdBackspace", 0},
        {"2+3\n cmdClearEntry +1", 1},
        {"7+1 cmdClear 2", 2},
        {"4 cmdMemStore 6 cmdMemAdd cmdClear 3* cmdMemRead", 30},
        {"4 cmdMemStore cmdMemClear 1+ cmdMemRead", 1},
        {"1a`bi2", 110292},
        {"1AI2X", 12},
    };
    for (const auto& [keys, result] : cases)
        EXPECT_EQ(resultOf(keys), result) << keys;
}

TEST_F(CalculatorTest, ARefusedDivisionWaitsForAnotherDivisor)
{
    prompts.expect("לא ניתן לחלק באפס");
    prompts.expect("לא ניתן לחלק באפס");
    EXPECT_EQ(resultOf("8/0\n\n4"), 2);

    // A subtraction keyed on the refusal ends the entry and waits under the division, which comes first.
    const std::pair<const char*, double> cases[] = {{"8/0-\n", 0}, {"8/0-+", 8}, {"8/0-4\n", 2}};
    for (const auto& [keys, result] : cases) {
        prompts.expect("לא ניתן לחלק באפס");
        EXPECT_EQ(resultOf(keys), result) << keys;
    }
}

} // namespace
} // namespace pekova::test
