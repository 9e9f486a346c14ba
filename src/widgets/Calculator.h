#pragma once

#include "platform/Literals.h"

namespace pekova {

/// What the calculator's keys do. Operations are carried out in the order in which they are keyed. A division by
/// zero, or a result that is too large, throws Failure and changes nothing.
class Calculator {
public:
    enum class Operation { None, Add, Subtract, Multiply, Divide };

    explicit Calculator(double start);

    const QString& display() const { return display_; }
    /// The number in the display; zero when it shows none.
    double value() const { return display_.toDouble(); }
    bool hasMemory() const { return hasMemory_; }

    void digit(int digit);
    void point();
    void changeSign();
    void backspace();
    void clearEntry();
    void clearAll();
    void operate(Operation next);
    void equals();

    void memoryClear();
    void memoryRead();
    void memoryStore();
    void memoryAdd();

private:
    void show(double number);
    void applyPending();
    bool continuesEntry() const { return isEntering_ && !startNewEntry_; }

    QString display_;
    double accumulator_;
    double memoryValue_ = 0;
    Operation pending_ = Operation::None;
    bool hasMemory_ = false;
    bool isEntering_ = false;
    bool startNewEntry_ = false;
    /// A subtraction that was keyed on a refused division.
    bool subtractsUnder_ = false;
};

} // namespace pekova
