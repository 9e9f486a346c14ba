#pragma once

#include "core/Services.h"
#include "widgets/Dialog.h"

class QComboBox;

namespace pekova {

class DataFile;

/// Chooses the file's currency, and stores it on Save.
class CurrencyDialog : public Dialog {
    Q_OBJECT

public:
    CurrencyDialog(QWidget* parent, Services services, DataFile& file);

    void accept() override;

private:
    Services services_;
    DataFile& file_;
    QComboBox* currency_;
};

} // namespace pekova
