#pragma once

#include "core/Services.h"

#include <QLineEdit>

namespace pekova {

struct AmountBoxOptions {
    /// The button's name is the box's with "Calculator" after it. A double click opens the calculator in any case.
    bool calculatorButton = true;
    QString calculatorTitle = u"מחשבון"_s;
    bool formatOnLeave = true;
    /// Shows a number as it reads plainly, without grouping: 7, and 12.5 as the calculator gave it, for its dialog to
    /// refuse where only whole numbers count.
    bool plainNumbers = false;
};

/// An amount, typed or worked out in the calculator. What a text that is no number means is up to its dialog.
class AmountBox : public QLineEdit {
    Q_OBJECT

public:
    AmountBox(Services services, const QString& name, AmountBoxOptions options = {}, QWidget* parent = nullptr);

    /// Empty when the text is no number.
    std::optional<double> amount() const;
    void setAmount(std::optional<double> amount);
    bool isBlank() const { return text().trimmed().isEmpty(); }
    void openCalculator();

signals:
    /// The calculator ended with OK, and the box shows its result.
    void calculated(double amount);
    /// The user went on to another field; the text was already tidied.
    void left();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    Services services_;
    AmountBoxOptions options_;
};

} // namespace pekova
