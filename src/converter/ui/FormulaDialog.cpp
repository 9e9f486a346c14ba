#include "converter/ui/FormulaDialog.h"

#include "converter/Configuration.h"
#include "converter/ui/Controls.h"

#include <QComboBox>
#include <QGridLayout>

namespace pekova {
namespace {

/// In the order of ComputedType, after its None.
const QStringList typeNames{u"תאריך"_s, u"טקסט"_s, u"מספר"_s};
constexpr int nameWidth = 160;

} // namespace

FormulaDialog::FormulaDialog(const ComputedColumns& columns, Prompts& prompts, QWidget* parent)
    : Dialog(parent, u"frmformula"_s, u"הוספת נוסחא"_s), prompts_(prompts),
      fields_{{{named<QLineEdit>("tFeildName1"), makePathBox("tFormula1"), named<QComboBox>("cmbFeildType1")},
               {named<QLineEdit>("tFeildName2"), makePathBox("tFormula2"), named<QComboBox>("cmbFeildType2")}}}
{
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(u"שם השדה: "_s), 0, 0);
    grid->addWidget(new QLabel(u"נוסחא בשורה הראשונה: "_s), 0, 1);
    grid->addWidget(new QLabel(u"סוג שדה לנוסחא: "_s), 0, 2);
    grid->setColumnMinimumWidth(0, nameWidth);
    for (int index = 0; index < std::ssize(fields_); ++index) {
        const auto [name, formula, type] = fields_[index];
        name->setText(columns[index].fieldName);
        formula->setText(columns[index].formula);
        type->setEditable(true);
        type->setInsertPolicy(QComboBox::NoInsert);
        type->addItems(typeNames);
        type->setCurrentIndex(static_cast<int>(columns[index].type) - 1);
        grid->addWidget(name, index + 1, 0);
        grid->addWidget(formula, index + 1, 1);
        grid->addWidget(type, index + 1, 2);
    }

    body()->addLayout(grid);
    addOk(u"אישור"_s, u"cmdOk"_s);
    addCancel();
}

bool FormulaDialog::Fields::isPartlyFilled() const
{
    const int filled = !name->text().isEmpty() + !formula->text().isEmpty() + !type->currentText().isEmpty();
    return filled == 1 || filled == 2;
}

ComputedColumns FormulaDialog::columns() const
{
    ComputedColumns columns;
    std::ranges::transform(fields_, columns.begin(), [](const Fields& fields) {
        return ComputedColumn{fields.formula->text(), fields.name->text(),
                              static_cast<ComputedType>(typeNames.indexOf(fields.type->currentText()) + 1)};
    });
    return columns;
}

void FormulaDialog::accept()
{
    if (std::ranges::any_of(fields_, &Fields::isPartlyFilled))
        complain(prompts_, u"יש למלא את כל השדות או להשאירם ריקים"_s);
    else if (parseFormulaCell(formulaCellText(columns())) != columns())
        complain(prompts_, u"לא ניתן לשמור נוסחא או שם שדה שיש בהם קו אנכי בין רווחים"_s);
    else
        Dialog::accept();
}

} // namespace pekova
