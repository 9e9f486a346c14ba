#pragma once

#include "core/Services.h"
#include "printing/PrintOptions.h"
#include "widgets/Dialog.h"

namespace pekova {

/// Edits the printing switches, and stores them on OK.
class PrintingConfigurationDialog : public Dialog {
    Q_OBJECT

public:
    PrintingConfigurationDialog(QWidget* parent, Services services);

    void accept() override;

signals:
    /// The user wants to choose the ledger's printed columns, over this dialog.
    void printFieldsRequested();

private:
    void addSwitch(const QString& name, const QString& caption, bool& value);

    Services services_;
    PrintOptions options_;
};

} // namespace pekova
