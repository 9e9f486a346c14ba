#include "widgets/Calculator.h"

#include "platform/Failure.h"

#include <cmath>

namespace pekova {
namespace {

constexpr int longestEntry = 12;

bool isMultiplicative(Calculator::Operation operation)
{
    return operation == Calculator::Operation::Multiply || operation == Calculator::Operation::Divide;
}

} // namespace

Calculator::Calculator(double start) : accumulator_(start)
{
    show(start);
}

void Calculator::show(double number)
{
    display_ = QString::number(number == 0 ? 0 : number, 'G', 15);
}

void Calculator::digit(int digit)
{
    if (!continuesEntry() || display_ == u"0")
        display_.clear();
    if (display_.size() < longestEntry)
        display_ += QString::number(digit);
    isEntering_ = true;
    startNewEntry_ = false;
}

void Calculator::point()
{
    if (!continuesEntry())
        display_ = u"0."_s;
    else if (!display_.contains(u'.'))
        display_ += u'.';
    isEntering_ = true;
    startNewEntry_ = false;
}

void Calculator::changeSign()
{
    if (display_ == u"0" || display_ == u"0.")
        return;
    display_ = display_.startsWith(u'-') ? display_.mid(1) : u'-' + display_;
    // A result on its own is the running value, and the next operation goes on from the sign the user sees; after an
    // operation key the display waits for the next number, and only the display changes.
    if (!isEntering_ && pending_ == Operation::None)
        accumulator_ = -accumulator_;
}

void Calculator::backspace()
{
    if (!continuesEntry())
        return;
    display_.chop(1);
    if (display_.isEmpty() || display_ == u"-")
        show(0);
}

void Calculator::clearEntry()
{
    show(0);
    // With nothing pending, the next operation starts from what the user sees.
    if (!isEntering_ && pending_ == Operation::None)
        accumulator_ = 0;
}

void Calculator::clearAll()
{
    accumulator_ = 0;
    pending_ = Operation::None;
    isEntering_ = false;
    subtractsUnder_ = false;
    show(0);
}

void Calculator::applyPending()
{
    const double entry = value();
    if (pending_ == Operation::Divide && entry == 0)
        throw Failure("לא ניתן לחלק באפס");
    const double result = pending_ == Operation::Add        ? accumulator_ + entry
                          : pending_ == Operation::Subtract ? accumulator_ - entry
                          : pending_ == Operation::Multiply ? accumulator_ * entry
                          : pending_ == Operation::Divide   ? accumulator_ / entry
                                                            : entry;
    if (!std::isfinite(result))
        throw Failure("התוצאה גדולה מדי");
    accumulator_ = result;
    show(result);
}

void Calculator::operate(Operation next)
{
    if (isEntering_) {
        // A subtraction keyed on a refused division ends the entry and waits under the division, which stays first.
        if (next == Operation::Subtract && pending_ == Operation::Divide && value() == 0) {
            isEntering_ = false;
            subtractsUnder_ = true;
        }
        applyPending();
    } else if (subtractsUnder_ && !isMultiplicative(next)) {
        // The division is dropped, and the subtraction under it is carried out.
        accumulator_ -= value();
        show(accumulator_);
    } else if (isMultiplicative(pending_) && !isMultiplicative(next)) {
        accumulator_ = value();
    }
    pending_ = next;
    isEntering_ = false;
    subtractsUnder_ = false;
}

void Calculator::equals()
{
    if (!isEntering_)
        pending_ = Operation::None;
    subtractsUnder_ = false;
    applyPending();
    pending_ = Operation::None;
    isEntering_ = false;
}

void Calculator::memoryClear()
{
    memoryValue_ = 0;
    hasMemory_ = false;
    startNewEntry_ = true;
}

void Calculator::memoryRead()
{
    show(memoryValue_);
    isEntering_ = true;
    startNewEntry_ = true;
}

void Calculator::memoryStore()
{
    memoryValue_ = 0;
    memoryAdd();
}

void Calculator::memoryAdd()
{
    memoryValue_ += value();
    hasMemory_ = true;
    startNewEntry_ = true;
}

} // namespace pekova
