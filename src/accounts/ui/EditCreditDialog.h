#pragma once

#include "core/Services.h"
#include "widgets/Dialog.h"

namespace pekova {

class CreditPeriodsGrid;
class DataFile;

/// Edits the file's main credit and its credit periods. Every change is stored at once, so whoever holds the file's
/// CreditLines loads them again afterwards.
class EditCreditDialog : public Dialog {
    Q_OBJECT

public:
    EditCreditDialog(QWidget* parent, Services services, DataFile& file);

    void reject() override;

private:
    QLayout* makeMainCreditRow();
    void updateMainCredit();

    Services services_;
    DataFile& file_;
    double storedMainCredit_;
    QLineEdit* mainCredit_;
    CreditPeriodsGrid* grid_;
};

} // namespace pekova
