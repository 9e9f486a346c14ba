#include "accounts/ui/CurrencyDialog.h"

#include "accounts/Currency.h"
#include "core/FileDefaults.h"
#include "core/Texts.h"
#include "widgets/Fields.h"

#include <QComboBox>
#include <QLabel>

namespace pekova {

CurrencyDialog::CurrencyDialog(QWidget* parent, Services services, DataFile& file)
    : Dialog(parent, u"frmCurrency"_s, u"בחירת מטבע"_s), services_(services), file_(file),
      currency_(named<QComboBox>(u"cmbCurrency"_s))
{
    currency_->setEditable(true);
    currency_->setInsertPolicy(QComboBox::NoInsert);
    currency_->setMaxVisibleItems(int(currencyNames().size()));
    currency_->setMinimumWidth(220);
    currency_->addItems(currencyNames());
    const QString current = fileDefault<QString>(file, u"Currency"_s).value_or(QString());
    currency_->setCurrentIndex(currency_->findText(current));
    currency_->setEditText(current);

    addForm()->addRow(named<QLabel>(u"lblCurrency"_s, u"מטבע :"_s), currency_);
    addOk(u"שמור"_s, u"CmdSave"_s);
    addCancel(u"סגור"_s, u"CmdCancel"_s);
}

void CurrencyDialog::accept()
{
    guarded(services_.prompts, [this] {
        // A typed name is stored as every text of the file is, with back-quotes for its apostrophes.
        setFileDefault(file_, u"Currency"_s, fixQuotes(currency_->currentText()));
        services_.prompts.inform(u"המטבע התעדכן"_s);
        Dialog::accept();
    });
}

} // namespace pekova
