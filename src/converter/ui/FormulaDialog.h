#pragma once

#include "converter/ComputedColumn.h"
#include "widgets/Dialog.h"

class QComboBox;
class QLineEdit;

namespace pekova {

class Prompts;

/// Edits the two computed columns of a job.
class FormulaDialog : public Dialog {
public:
    FormulaDialog(const ComputedColumns& columns, Prompts& prompts, QWidget* parent);

    ComputedColumns columns() const;
    void accept() override;

private:
    struct Fields {
        QLineEdit* name;
        QLineEdit* formula;
        QComboBox* type;

        bool isPartlyFilled() const;
    };

    Prompts& prompts_;
    std::array<Fields, 2> fields_;
};

} // namespace pekova
