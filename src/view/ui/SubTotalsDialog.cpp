#include "ledger/LedgerSession.h"
#include "view/ui/FilterDialogs.h"
#include "widgets/Dialog.h"
#include "widgets/Fields.h"
#include "widgets/Theme.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

namespace pekova {

std::optional<Grouping> askGrouping(QWidget* parent, const LedgerSession& session, const Grouping& current)
{
    Dialog dialog(parent, u"frmSubTotals"_s, u"סיכומי ביניים"_s);
    auto* columns = named<QComboBox>(u"cmbGroupBy"_s);
    for (const LedgerColumn column : dataColumns) {
        if (session.isColumnShown(column) && column != LedgerColumn::Weekday && column != LedgerColumn::Balance)
            columns->addItem(columnHeader(column), toInt(column));
    }
    columns->setCurrentIndex(std::max(0, columns->findData(toInt(current.column))));
    const auto chosenColumn = [=] { return static_cast<LedgerColumn>(columns->currentData().toInt()); };

    auto* frame = named<QFrame>(u"frameDateGranularity"_s);
    theme::setLook(frame, "card");
    auto* row = new QHBoxLayout(frame);
    QButtonGroup periods;
    const auto addPeriod = [&](const QString& name, const QString& caption, Grouping::Period period) {
        auto* option = named<QRadioButton>(name, caption);
        option->setChecked(period == Grouping::Period::Daily);
        periods.addButton(option, static_cast<int>(period));
        row->addWidget(option);
    };
    addPeriod(u"optDaily"_s, u"יומי"_s, Grouping::Period::Daily);
    addPeriod(u"optWeekly"_s, u"שבועי"_s, Grouping::Period::Weekly);
    addPeriod(u"optMonthly"_s, u"חודשי"_s, Grouping::Period::Monthly);
    const auto enablePeriods = [=] { frame->setEnabled(isDateColumn(chosenColumn())); };
    QObject::connect(columns, &QComboBox::currentIndexChanged, frame, enablePeriods);
    enablePeriods();

    auto* onlyTotals = named<QCheckBox>(u"chkShowOnlySummaryLines"_s, u"הצג רק שורות סיכום"_s);
    onlyTotals->setChecked(current.isSubTotalsOnly);
    dialog.addForm()->addRow(u"קבץ לפי:"_s, columns);
    dialog.body()->addWidget(frame);
    dialog.body()->addWidget(onlyTotals);
    dialog.addOkCancel();
    if (!dialog.run())
        return {};
    return Grouping{chosenColumn(), static_cast<Grouping::Period>(periods.checkedId()), onlyTotals->isChecked()};
}

} // namespace pekova
