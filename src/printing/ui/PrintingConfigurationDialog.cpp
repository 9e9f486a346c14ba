#include "printing/ui/PrintingConfigurationDialog.h"

#include "widgets/Fields.h"

#include <QCheckBox>

namespace pekova {

PrintingConfigurationDialog::PrintingConfigurationDialog(QWidget* parent, Services services)
    : Dialog(parent, u"frmPrintingConfiguration"_s, u"הגדרות הדפסה"_s), services_(services),
      options_(PrintOptions::load(services.settings))
{
    addSwitch(u"chkWin7Print"_s, u"הדפסה ישירה חלונות 7"_s, options_.win7Print);
    addSwitch(u"chkPrintToPdf"_s, u"הדפסה ל-PDF"_s, options_.printToPdf);
    addSwitch(u"chkPrintCharts"_s, u"הדפס תרשימים"_s, options_.mustPrintCharts);
    addSwitch(u"chkPrintBGColors"_s, u"הדפס צבעי רקע"_s, options_.mustPrintBGColors);
    addOkCancel();
    connect(addSideButton(u"btnPrintFieldSelection"_s, u"שדות להדפסה"_s, u"view_column"_s), &QPushButton::clicked, this,
            &PrintingConfigurationDialog::printFieldsRequested);
}

void PrintingConfigurationDialog::addSwitch(const QString& name, const QString& caption, bool& value)
{
    auto* box = named<QCheckBox>(name, caption);
    box->setChecked(value);
    connect(box, &QCheckBox::toggled, this, [&value](bool isOn) { value = isOn; });
    body()->addWidget(box);
}

void PrintingConfigurationDialog::accept()
{
    if (guarded(services_.prompts, [this] { options_.save(services_.settings); }))
        Dialog::accept();
}

} // namespace pekova
