#pragma once

#include "core/Services.h"
#include "widgets/Dialog.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pekova {

/// Sets the conversion factor (accounts/Conversion.h) of one file of a bank report.
class ConvertDialog : public Dialog {
    Q_OBJECT

public:
    /// Whether the report can still show its figures under that factor. Only the rotated report tries it.
    using Trial = std::function<bool(double factor)>;

    /// The new factor; empty when cancelled.
    static std::optional<double> choose(QWidget* parent, Services services, double factor, Trial fits = {});

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Operation {
        QRadioButton* option;
        QLineEdit* box;
        int sign;
    };

    ConvertDialog(QWidget* parent, Services services, double factor, Trial fits);
    Operation addOperation(QGridLayout& form, const QString& name, const QString& caption, int sign);
    /// The box's number. When it has no positive one, says so and gives the box the focus.
    std::optional<double> requireNumber(QLineEdit& box);

    Services services_;
    double factor_;
    Trial fits_;
    std::vector<Operation> operations_;
    QPushButton* ok_ = nullptr;
};

} // namespace pekova
