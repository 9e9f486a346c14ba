#include "ledger/ui/ColumnDialogs.h"

#include "ledger/LedgerSession.h"
#include "ledger/PrintColumns.h"
#include "printing/ui/PrintingConfigurationDialog.h"
#include "widgets/Fields.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QScreen>

namespace pekova {

namespace {

/// A tick box for each column of the ledger.
class ColumnsDialog : public Dialog {
public:
    ColumnsDialog(QWidget* parent, const QString& name, const QString& title) : Dialog(parent, name, title)
    {
        constexpr int rows = 7;
        auto* grid = new QGridLayout;
        for (int index = 0; const LedgerColumn column : dataColumns) {
            boxes_[column] = named<QCheckBox>("chk" + columnKey(column), columnHeader(column));
            grid->addWidget(boxes_[column], index % rows, index / rows);
            ++index;
        }
        body()->addLayout(grid);
        addOkCancel();
    }

    void tick(const ColumnSet& columns, bool mayChange)
    {
        for (const auto& [column, box] : boxes_) {
            box->setChecked(columns.contains(column));
            box->setEnabled(mayChange && !isFixedColumn(column));
        }
    }

    ColumnSet ticked() const
    {
        ColumnSet columns;
        for (const auto& [column, box] : boxes_) {
            if (box->isChecked())
                columns.insert(column);
        }
        return columns;
    }

private:
    std::map<LedgerColumn, QCheckBox*> boxes_;
};

ColumnSet shownColumns(const ColumnLayout& layout)
{
    ColumnSet columns;
    for (const LedgerColumn column : dataColumns) {
        // A fixed column that the settings hide could otherwise never be brought back.
        if (layout.isShown(column) || isFixedColumn(column))
            columns.insert(column);
    }
    return columns;
}

/// Where a command puts the top right corner of a column dialog: half of what the screen's width leaves beside the
/// dialog, and four pixels more, right of the main window's left edge, and 350 pixels below the window's top.
QPoint cornerOfCommand(const QWidget& dialog, const QWidget* mainWindow)
{
    const QPoint window =
        mainWindow ? mainWindow->window()->frameGeometry().topLeft() : dialog.screen()->availableGeometry().topLeft();
    return window + QPoint((dialog.screen()->geometry().width() - dialog.width()) / 2 + 4, 350);
}

/// Puts the dialog's top right corner at the point, within the screen.
void moveCornerTo(QWidget& dialog, QPoint corner)
{
    const QRect room = dialog.screen()->availableGeometry();
    dialog.move(std::max(room.left(), corner.x() - dialog.width()),
                std::min(corner.y(), room.bottom() - dialog.height()));
}

QLayout* makeSourceRow(QButtonGroup& sources)
{
    using enum PrintColumns::Source;
    auto* row = new QHBoxLayout;
    row->addWidget(makeLabel(u"הדפס שדות לפי :"_s, "heading"));
    sources.addButton(named<QRadioButton>(u"ob_Default"_s, u"ברירת מחדל"_s), int(Default));
    sources.addButton(named<QRadioButton>(u"Ob_Screen"_s, u"מסך"_s), int(Screen));
    sources.addButton(named<QRadioButton>(u"Ob_Selection"_s, u"בחירה"_s), int(Selection));
    for (QAbstractButton* option : sources.buttons())
        row->addWidget(option);
    return row;
}

void showFieldDialog(QWidget* parent, const QWidget* mainWindow, Services services, const ColumnLayout& screen)
{
    using Source = PrintColumns::Source;
    const PrintColumns stored = PrintColumns::load(services.settings);
    ColumnsDialog dialog(parent, u"frmPrintFields"_s, u"שדות להדפסה"_s);
    QButtonGroup sources;
    dialog.body()->insertLayout(0, makeSourceRow(sources));

    QObject::connect(&sources, &QButtonGroup::idToggled, &dialog, [&] {
        const auto source = Source(sources.checkedId());
        if (source == Source::Selection)
            dialog.tick(stored.columns, true);
        else
            dialog.tick(source == Source::Screen ? shownColumns(screen) : PrintColumns::defaultColumns(), false);
    });
    // A stored choice of another name selects no option and ticks nothing; confirmed so, the name stays.
    const bool isUnknown = PrintColumns::isSourceUnknown(services.settings);
    if (isUnknown)
        dialog.tick({}, true);
    else
        sources.button(int(stored.source))->setChecked(true);

    // Placed as the shown-columns dialog is from the ribbon, from the main window under the printing options.
    dialog.adjustSize();
    moveCornerTo(dialog, cornerOfCommand(dialog, mainWindow));
    if (dialog.run())
        guarded(services.prompts, [&] {
            if (sources.checkedId() < 0)
                PrintColumns::saveColumns(services.settings, dialog.ticked());
            else
                PrintColumns{Source(sources.checkedId()), dialog.ticked()}.save(services.settings);
        });
}

} // namespace

bool showColumnsDialog(QWidget* parent, LedgerSession& session, std::optional<QPoint> corner)
{
    if (!session.finishEditing())
        return false;
    ColumnsDialog dialog(parent, u"frmFields"_s, u"שדות"_s);
    dialog.tick(shownColumns(session.columns()), true);
    QObject::connect(dialog.addSideButton(u"cmdResetColumns"_s, u"איפוס רוחב עמודות"_s), &QPushButton::clicked, &dialog,
                     [&] {
                         ColumnLayout layout = session.columns();
                         layout.resetShownWidths();
                         session.setColumns(layout);
                     });
    dialog.adjustSize();
    if (!corner) {
        corner = cornerOfCommand(dialog, parent);
    } else if (parent) {
        // A click's dialog has its top right corner 4 pixels right of the click and 50 below it, the click being
        // measured from the window's outer corner.
        const QWidget& window = *parent->window();
        *corner += window.frameGeometry().topLeft() - window.geometry().topLeft() + QPoint(4, 50);
    }
    moveCornerTo(dialog, *corner);
    if (!dialog.run())
        return false;

    ColumnLayout layout = session.columns();
    const ColumnSet shown = dialog.ticked();
    for (const LedgerColumn column : dataColumns)
        layout.setShown(column, shown.contains(column));
    session.setColumns(layout);
    return true;
}

void showPrintingConfiguration(QWidget* parent, const LedgerSession& session)
{
    PrintingConfigurationDialog dialog(parent, session.services());
    QObject::connect(&dialog, &PrintingConfigurationDialog::printFieldsRequested, &dialog,
                     [&] { showFieldDialog(&dialog, parent, session.services(), session.columns()); });
    dialog.run();
}

} // namespace pekova
