#include "converter/ui/ReportCommandsDialog.h"

#include "converter/Configuration.h"
#include "converter/ConversionRun.h"
#include "converter/ui/Controls.h"
#include "converter/ui/JobTable.h"
#include "converter/ui/ReportFoldersBox.h"
#include "platform/Failure.h"
#include "widgets/Buttons.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHeaderView>
#include <QProgressBar>
#include <QScopeGuard>

namespace pekova {
namespace {

constexpr QSize keepingSize(900, 600);
constexpr QSize choosingSize(600, 380);

/// The key column takes an eighth of the grid, less its edge, and the company, the report and the description share
/// the rest.
class CommandWidths : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            auto& grid = static_cast<QTableWidget&>(*watched);
            // 300 twips and 30 twips, at fifteen to a pixel.
            const int inner = grid.width() - 20;
            grid.setColumnWidth(0, inner / 8);
            for (int column = 1; column <= 3; ++column)
                grid.setColumnWidth(column, inner * 7 / 24 - 2);
        }
        return false;
    }
};

QTableWidget* newCommandGrid()
{
    const QStringList headings{u"מזהה"_s, u"מס חברה"_s, u"מס דוח"_s, u"תיאור"_s, u"פקודה"_s};
    auto* grid = named<QTableWidget>("fg", 0, int(headings.size()));
    grid->setHorizontalHeaderLabels(headings);
    grid->hideColumn(grid->columnCount() - 1);
    grid->installEventFilter(new CommandWidths(grid));
    // A click on the headings keeps the command that is shown.
    grid->horizontalHeader()->setSectionsClickable(false);
    showAsRowList(*grid);
    grid->setItemDelegate(new HighlightDelegate(grid));
    return grid;
}

/// Paints the command of the key yellow, and every other one white.
void highlightCommand(QTableWidget& grid, const QString& key)
{
    for (int row = 0; row < grid.rowCount(); ++row) {
        const bool isChosen = grid.item(row, 0)->text() == key;
        for (int column = 0; column < grid.columnCount() - 1; ++column)
            grid.item(row, column)->setBackground(isChosen ? QBrush(highlightColour) : QBrush());
    }
}

/// A click on a row paints its command yellow.
void highlightClicked(QTableWidget& grid)
{
    QObject::connect(&grid, &QTableWidget::clicked, &grid,
                     [&grid](const QModelIndex& index) { highlightCommand(grid, grid.item(index.row(), 0)->text()); });
}

void fillCommandGrid(QTableWidget& grid, const std::vector<ReportCommand>& commands, const QString& selectedKey)
{
    grid.setRowCount(0);
    for (const ReportCommand& command : commands) {
        const int row = grid.rowCount();
        grid.insertRow(row);
        int column = 0;
        for (const QString& text :
             {command.key, command.company, command.report, command.description, command.commandLine}) {
            auto* cell = new QTableWidgetItem(text);
            cell->setTextAlignment(Qt::AlignCenter);
            grid.setItem(row, column++, cell);
        }
        if (command.key == selectedKey)
            grid.setCurrentCell(row, 0);
    }
    grid.setEnabled(!commands.empty());
}

} // namespace

ReportCommandsDialog::ReportCommandsDialog(const QString& configPath, JobTable& jobs, Prompts& prompts, QWidget* parent,
                                           int& selectedRow)
    : Dialog(parent, u"frmHashConfig"_s, u"הגדרות יבוא מחשבשבת"_s), store_(configPath), jobs_(jobs), prompts_(prompts),
      selectedRow_(selectedRow), grid_(newCommandGrid()), editors_(new QWidget)
{
    resize(keepingSize);
    store_.keepCounter();

    auto* folders = new ReportFoldersBox(store_, prompts);
    connect(folders, &ReportFoldersBox::saved, this, &ReportCommandsDialog::loadCommandGrid);
    auto* editors = new QHBoxLayout(editors_);
    editors->setContentsMargins({});
    editors->addWidget(commandPart(), 2);
    editors->addWidget(folders, 3);

    body()->addWidget(grid_, 1);
    body()->addWidget(editors_);
    body()->addLayout(runPart());
    addCancel(u"סגור"_s, u"btnClose"_s);

    const auto showChosen = [this] {
        if (const auto rows = grid_->selectionModel()->selectedRows(); !rows.isEmpty())
            showCommand(commands_.at(rows.first().row()));
    };
    connect(grid_, &QTableWidget::itemSelectionChanged, this, showChosen);
    connect(grid_, &QTableWidget::clicked, this, showChosen);
    highlightClicked(*grid_);
    connect(grid_, &QTableWidget::clicked, this, [this](const QModelIndex& index) { selectedRow_ = index.row(); });
    loadCommandGrid();
    cleanForm();
    showRunning(false);
    // The row comes back current, though neither yellow nor shown in the boxes.
    if (selectedRow_ >= 0 && selectedRow_ < grid_->rowCount()) {
        const QSignalBlocker keepBoxes(grid_);
        grid_->setCurrentCell(selectedRow_, 0);
    }
}

QWidget* ReportCommandsDialog::commandPart()
{
    key_ = named<QLineEdit>("txtID");
    key_->setEnabled(false);
    company_ = named<QLineEdit>("txtCompanyNo");
    report_ = named<QLineEdit>("txtReportNo");
    description_ = named<QLineEdit>("txtDesc");
    delete_ = bindCommand(&ReportCommandsDialog::remove, makeButton("btnDelete", u"מחק"_s, "delete"));
    QPushButton* saveButton = bindCommand(&ReportCommandsDialog::save, makeButton("btnSave", u"שמור"_s, "save"));
    saveButton->setEnabled(false);
    for (QLineEdit* box : {company_, report_})
        connect(box, &QLineEdit::textChanged, this, [this, saveButton] {
            saveButton->setEnabled(!company_->text().isEmpty() && !report_->text().isEmpty());
        });

    auto* frame = named<QGroupBox>("Frame2", u"הגדרות פקודה"_s);
    auto* form = new QFormLayout(frame);
    form->addRow(u"מזהה :"_s, key_);
    form->addRow(u"מספר חברה :"_s, company_);
    form->addRow(u"מספר דו\"ח :"_s, report_);
    form->addRow(u"תיאור :"_s, description_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveButton);
    buttons->addWidget(bindCommand(&ReportCommandsDialog::cleanForm, makeButton("btnCleanForm", u"חדש"_s, "add")));
    buttons->addWidget(delete_);
    form->addRow(buttons);
    return frame;
}

QLayout* ReportCommandsDialog::runPart()
{
    runAll_ = bindCommand(&ReportCommandsDialog::runAll, addSideButton("btnRunAll", u"הפעל הכל"_s, "play_arrow"));
    stop_ = bindCommand(&ReportCommandsDialog::requestStop, addSideButton("btnStopAll", u"עצור"_s, "stop"));
    progress_ = named<QProgressBar>("ProgressBar1");
    progress_->setTextVisible(false);
    runningHeading_ = named<QLabel>("LabelCommand");
    runningLine_ = wrappingLabel("LabelCommandFull");

    auto* part = new QGridLayout;
    part->addWidget(runningHeading_, 0, 0);
    part->addWidget(runningLine_, 0, 1);
    part->addWidget(progress_, 1, 0, 1, 2);
    part->setColumnStretch(1, 1);
    return part;
}

QPushButton* ReportCommandsDialog::bindCommand(void (ReportCommandsDialog::*command)(), QPushButton* button)
{
    connect(button, &QPushButton::clicked, this, [this, command] { guarded(prompts_, [&] { (this->*command)(); }); });
    return button;
}

std::optional<QString> ReportCommandsDialog::choose(const QString& configPath, const QString& linkedKey,
                                                    Prompts& prompts, QWidget* parent, int& selectedRow)
{
    const auto commands = ReportCommands(configPath).all();
    if (commands.empty()) {
        tellUntitled(prompts, u"אין פקודות לבחירה מחשבשבת"_s, Message::Icon::Warning);
        return {};
    }
    Dialog dialog(parent, u"frmHashConfig"_s, u"בחר פקודה להרצה"_s);
    dialog.resize(choosingSize);
    QTableWidget* grid = newCommandGrid();
    fillCommandGrid(*grid, commands, linkedKey);
    highlightCommand(*grid, linkedKey);
    highlightClicked(*grid);
    if (const auto linked = std::ranges::find(commands, linkedKey, &ReportCommand::key); linked != commands.end())
        selectedRow = int(linked - commands.begin());
    connect(grid, &QTableWidget::clicked, &dialog,
            [&selectedRow](const QModelIndex& index) { selectedRow = index.row(); });
    connect(grid, &QTableWidget::doubleClicked, &dialog, &QDialog::accept);
    dialog.body()->addWidget(grid);
    dialog.addOk(u"בחר"_s, u"btnChoose"_s);
    dialog.addCancel(u"סגור"_s, u"btnClose"_s);

    if (!dialog.run() || grid->selectedItems().isEmpty())
        return {};
    return commands.at(grid->selectedItems().first()->row()).key;
}

void ReportCommandsDialog::reject()
{
    isRunning_ ? requestStop() : Dialog::reject();
}

void ReportCommandsDialog::loadCommandGrid()
{
    const QSignalBlocker keepBoxes(grid_);
    commands_ = store_.all();
    fillCommandGrid(*grid_, commands_, key_->text());
}

void ReportCommandsDialog::showCommand(const ReportCommand& command)
{
    key_->setText(command.key);
    company_->setText(command.company);
    report_->setText(command.report);
    description_->setText(command.description);
    delete_->setEnabled(!command.key.isEmpty());
}

void ReportCommandsDialog::cleanForm()
{
    showCommand({});
}

void ReportCommandsDialog::save()
{
    // The saved folders count, not what the folder boxes show.
    if (!store_.folders().isComplete())
        return complain(prompts_, ReportCommands::foldersMissing);
    const bool isNew = key_->text().isEmpty();
    const Job made =
        store_.jobFor(store_.save({key_->text(), company_->text(), report_->text(), description_->text()}));
    // While a question about its job is open, the grid still shows the commands as they were before the save.
    const auto linkedRow = jobs_.rowLinkedTo(made.command);
    if (isNew && ask(u"האם ברצונך ליצור גם שורה לפקודה זו במסך הראשי?"_s, untitled)) {
        jobs_.add(made);
        jobs_.pickRow(int(jobs_.jobs().size()) - 1);
    } else if (!isNew && linkedRow && ask(u"האם ברצונך לעדכן גם את השורה הקשורה לפקודה זו במסך הראשי?"_s, u"עדכון"_s)) {
        Job job = jobs_.jobs()[*linkedRow];
        job.source = made.source;
        job.targetName = made.targetName;
        jobs_.replace(*linkedRow, job);
        jobs_.pickRow(*linkedRow);
    }
    loadCommandGrid();
    tellUntitled(prompts_, u"רשומה נשמרה"_s, Message::Icon::Information);
}

void ReportCommandsDialog::remove()
{
    store_.remove(key_->text());
    selectedRow_ = -1;
    // While the question about its job is open, the command still stands in the form and in the grid.
    if (const auto linkedRow = jobs_.rowLinkedTo(key_->text());
        linkedRow && ask(u"האם ברצונך למחוק גם את השורה הקשורה לפקודה זו במסך הראשי?"_s, u"מחיקה"_s)) {
        jobs_.chooseRow(*linkedRow);
        jobs_.removeCurrent();
        // The job that takes its place is shown and made yellow, as a click on it would.
        jobs_.pickRow(jobs_.currentRow());
    }
    cleanForm();
    loadCommandGrid();
    tellUntitled(prompts_, u"רשומה נמחקה"_s, Message::Icon::Warning);
}

bool ReportCommandsDialog::ask(const QString& question, const QString& title)
{
    return prompts_.show({question, Message::Icon::Question, Message::Buttons::YesNo, {}, title}) == Answer::Yes;
}

void ReportCommandsDialog::runAll()
{
    if (commands_.empty())
        return tellUntitled(prompts_, u"אין פקודות להרצה"_s, Message::Icon::Warning);
    showRunning(true);
    const auto idle = qScopeGuard([this] { showRunning(false); });

    QStringList failed;
    bool isStopped = false;
    for (const ReportCommand& command : commands_) {
        // A click on Stop waits for the command under way; seen at the next command's turn, that command still runs
        // and the run ends after it.
        QCoreApplication::processEvents();
        const bool isLastTurn = stopRequested_;
        progress_->setValue(progress_->value() + 1);
        runningLine_->setText(command.commandLine);
        try {
            runCommand(command.words());
        } catch (const Failure& failure) {
            failed << command.key + u'\n' + failure.message();
        }
        if (isLastTurn) {
            isStopped = true;
            break;
        }
    }
    if (!failed.isEmpty())
        complain(prompts_, u"הפקודות האלה נכשלו:\n\n%1"_s.arg(failed.join(u"\n\n"_s)));
    if (isStopped)
        tellUntitled(prompts_, u"הרצת פקודות הופסקה"_s, Message::Icon::Information);
    else if (failed.isEmpty())
        tellUntitled(prompts_, u"הרצת פקודות הסתיימה!"_s, Message::Icon::Information);
}

void ReportCommandsDialog::showRunning(bool isRunning)
{
    isRunning_ = isRunning;
    stopRequested_ = false;
    runAll_->setVisible(!isRunning);
    stop_->setVisible(isRunning);
    editors_->setEnabled(!isRunning);
    progress_->setRange(0, std::max(int(commands_.size()), 1));
    progress_->setValue(0);
    runningHeading_->setText(isRunning ? u"מריץ פקודה : "_s : QString());
    runningLine_->clear();
}

} // namespace pekova
