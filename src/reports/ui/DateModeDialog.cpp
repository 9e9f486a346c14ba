#include "reports/ui/DateModeDialog.h"

#include "core/Prompts.h"
#include "widgets/Dialog.h"
#include "widgets/Fields.h"

#include <QtWidgets>

namespace pekova {
namespace {

class DateModeDialog : public Dialog {
public:
    DateModeDialog(QWidget* parent, Prompts& prompts)
        : Dialog(parent, u"frmReportDateModeSelection"_s, u"בחירת תאריך חלופי"_s), prompts_(prompts)
    {
        body()->addWidget(makeLabel(u"בחר תאריך חלופי לרשומות בהן תאריך האסמכתא ריק :"_s));
        add(u"chkdate"_s, u"תאריך ערך"_s, ReportDate::ReferenceOrValue);
        add(u"chkOrigDate"_s, u"תאריך ערך מקורי"_s, ReportDate::ReferenceOrOriginal);
        add(u"chkIgnore"_s, u"התעלם משורות בהן תאריך האסמכתא ריק"_s, ReportDate::Reference);
        addOk(u"אישור"_s, u"cmdOk"_s);
        addCancel();
    }

    ReportDate choice() const { return ReportDate(options_.checkedId()); }

    void accept() override
    {
        if (options_.checkedButton())
            Dialog::accept();
        else
            prompts_.warn(u"יש לבחור אחת מהאפשרויות"_s);
    }

private:
    void add(const QString& name, const QString& caption, ReportDate column)
    {
        auto* option = named<QRadioButton>(name, caption);
        options_.addButton(option, int(column));
        body()->addWidget(option);
    }

    Prompts& prompts_;
    QButtonGroup options_;
};

} // namespace

std::optional<ReportDate> askReferenceFallback(QWidget* parent, Prompts& prompts)
{
    DateModeDialog dialog(parent, prompts);
    return dialog.run() ? std::optional(dialog.choice()) : std::nullopt;
}

} // namespace pekova
