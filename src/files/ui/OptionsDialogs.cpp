#include "files/ui/OptionsDialogs.h"

#include "widgets/Dialog.h"
#include "widgets/Fields.h"

#include <QCheckBox>
#include <QComboBox>

namespace pekova {
namespace {

QComboBox* addLanguageField(Dialog& dialog, const QString& label, const Settings& settings)
{
    auto* language = named<QComboBox>("cmbLanguage");
    language->setEditable(true);
    language->addItems({"עברית", "אנגלית"});
    language->setCurrentText(settings.value("misc", "PekovaLanguage", "עברית"));
    language->setMinimumWidth(200);
    dialog.addForm()->addRow(label, language);
    return language;
}

} // namespace

void showLanguageDialog(QWidget* parent, Services services)
{
    Dialog dialog(parent, "frmLanguage", "בחירת שפה");
    const QComboBox* language = addLanguageField(dialog, "שפה :", services.settings);
    dialog.addOk("שמור", "CmdSave");
    dialog.addCancel("סגור");
    if (!dialog.run())
        return;
    guarded(services.prompts, [&] {
        services.settings.setValue("misc", "PekovaLanguage", language->currentText());
        services.prompts.inform("שפת עריכה ברירת מחדל התעדכנה");
    });
}

void showConfigurationDialog(QWidget* parent, Services services)
{
    Dialog dialog(parent, "frmConfiguration", "הגדרות כלליות");
    const QComboBox* language = addLanguageField(dialog, "שפת עריכה :", services.settings);
    const std::pair<QString, QCheckBox*> switches[] = {
        {"usePekovaLoaderForExcel", named<QCheckBox>("chkUsePekovaLoaderForExcel", "יבוא ויצוא לאקסל דרך חלון חיצוני")},
        {"mustBkp", named<QCheckBox>("chkMustBkp", "צור ארכיון")},
        {"autoComplete", named<QCheckBox>("chkAutoComplete", "השלמה אוטומטית")},
    };
    for (const auto& [key, box] : switches) {
        box->setChecked(services.settings.flag("misc", key, key == u"autoComplete"));
        dialog.body()->addWidget(box);
    }
    dialog.addOk("אישור", "cmdOk");
    dialog.addCancel();
    if (!dialog.run())
        return;

    IniFile::Entries entries = {{"PekovaLanguage", language->currentText()}};
    for (const auto& [key, box] : switches)
        entries.emplace_back(key, box->isChecked() ? "1" : "0");
    guarded(services.prompts, [&] { services.settings.setValues("misc", entries); });
}

} // namespace pekova
