#include "converter/ui/ConverterWindow.h"

#include "converter/ConversionRun.h"
#include "converter/ui/Controls.h"
#include "converter/ui/FormulaDialog.h"
#include "converter/ui/JobOptions.h"
#include "converter/ui/JobTable.h"
#include "converter/ui/OdbcDialog.h"
#include "converter/ui/ReportCommandsDialog.h"
#include "converter/ui/RunWindows.h"
#include "platform/Folders.h"
#include "widgets/Buttons.h"
#include "widgets/Choosers.h"
#include "widgets/Theme.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace pekova {
namespace {

constexpr QSize windowSize(1240, 760);
constexpr int commandLinesHeight = 64;

/// The diagnostic start shows how far the program gets.
const QString diagnosticRunList = u"test"_s;
const QStringList checkpoints{
    u"test0000000000000"_s, u"test1"_s, u"test2"_s, u"test3"_s, u"test4"_s, u"test5"_s, u"test6"_s, u"test6a"_s};

} // namespace

ConverterWindow::ConverterWindow(Services services)
    : services_(services), configuration_(services), jobs_(new JobTable), options_(new JobOptions)
{
    setObjectName(u"frmMain"_s);
    setWindowTitle(u"המרת קבצים"_s);
    resize(windowSize);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(theme::margin, theme::margin, theme::margin, theme::margin);
    layout->setSpacing(theme::spacing);
    layout->addLayout(toolRow());
    layout->addLayout(jobsRow(), 1);
    layout->addWidget(options_);
    layout->addLayout(settingsRow());
    layout->addSpacing(theme::spacing);
    layout->addLayout(actionRow());

    connect(jobs_, &JobTable::jobChosen, this, [this] { options_->showJob(jobs_->currentJob()); });
    connect(options_, &JobOptions::edited, this, [this](const Job& job) { jobs_->replace(jobs_->currentRow(), job); });
    connect(options_, &JobOptions::formulasWanted, this, &ConverterWindow::editFormulas);
    connect(options_, &JobOptions::commandWanted, this,
            [this] { guarded(services_.prompts, [this] { chooseCommand(); }); });
    connect(options_, &JobOptions::skipCountMissing, this,
            [this] { checkSkipCount(u"יש להכניס את מספר הטורים לדילוג"_s); });
}

QLayout* ConverterWindow::toolRow()
{
    QPushButton* remove = commandButton("cmdRemove", u"הסר"_s, "delete", [this] { jobs_->removeCurrent(); });
    remove->setEnabled(false);
    connect(jobs_, &JobTable::jobChosen, remove,
            [this, remove] { remove->setEnabled(jobs_->currentJob().has_value()); });

    auto* row = new QHBoxLayout;
    row->addWidget(commandButton("cmdAdd", u"הוסף..."_s, "add", [this] { addFiles(); }));
    row->addWidget(remove);
    row->addStretch();
    row->addWidget(commandButton("btnHash", u"הגדרות חשבשבת"_s, "settings", [this] {
        ReportCommandsDialog(configuration_.localPath(), *jobs_, services_.prompts, this, commandRow_).exec();
    }));
    row->addWidget(commandButton("btnCaspit", u"הגדרות כספית"_s, "settings", [this] { runBridge(Bridge::Caspit); }));
    row->addWidget(commandButton("btnRihvhit", u"הגדרות רווחית"_s, "settings", [this] { runBridge(Bridge::Rivhit); }));
    row->addWidget(
        commandButton("btnEzMatch", u"הגדרות איזימאצ"_s, "settings", [this] { runBridge(Bridge::EzMatch); }));
    row->addWidget(commandButton("cmdODBC", u"ODBC"_s, "storage", [this] { OdbcDialog(services_, this).exec(); }));
    return row;
}

QLayout* ConverterWindow::jobsRow()
{
    auto* arrows = new QVBoxLayout;
    arrows->addStretch();
    const auto addArrow = [&](const QString& name, const QString& glyph, const QString& toolTip, int step) {
        auto* arrow = new NavButton(name, glyph, toolTip);
        connect(arrow, &NavButton::clicked, this, [this, step] { jobs_->moveCurrent(step); });
        arrows->addWidget(arrow);
    };
    addArrow("btnMoveUp", "arrow_upward", u"הזז למעלה"_s, -1);
    addArrow("btnMoveDown", "arrow_downward", u"הזז למטה"_s, 1);
    arrows->addStretch();

    // To the right of the grid, beside the start of its rows.
    auto* row = new QHBoxLayout;
    row->addLayout(arrows);
    row->addWidget(jobs_, 1);
    return row;
}

QLayout* ConverterWindow::settingsRow()
{
    targetFolder_ = makePathBox("txtTargetFolder");
    keepSharedCopy_ = named<QCheckBox>("chkSaveInPekovaimFolder", u"סנכרן קובץ תצורה בתיקיית הפקובהים"_s);
    runCommandLines_ = named<QCheckBox>("chkRunCommandLines", u"הרץ שורות פקודה"_s);
    commandLines_ = named<QPlainTextEdit>("txtCommandLines");
    commandLines_->setLayoutDirection(Qt::LeftToRight);
    commandLines_->setTabChangesFocus(true);
    commandLines_->setLineWrapMode(QPlainTextEdit::NoWrap);
    commandLines_->setFixedHeight(commandLinesHeight);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(u"תיקית יעד"_s), 0, 0);
    grid->addWidget(targetFolder_, 1, 0);
    grid->addWidget(commandButton("cmdBrowse", u"עיין..."_s, "folder_open", [this] { browseTargetFolder(); }), 1, 1);
    grid->addWidget(keepSharedCopy_, 2, 0, 1, 2);
    grid->setColumnMinimumWidth(2, theme::spacing);
    grid->addWidget(runCommandLines_, 0, 3);
    grid->addWidget(commandLines_, 1, 3, 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(3, 1);
    return grid;
}

QLayout* ConverterWindow::actionRow()
{
    auto* row = new QHBoxLayout;
    QPushButton* convertAll = commandButton("cmdConvertNow", u"המר הכל"_s, "", [this] { convert(jobs_->jobs()); });
    theme::setLook(convertAll, "primary");
    row->addWidget(convertAll);
    row->addWidget(commandButton("cmdConvertCurrent", u"המר נוכחי"_s, "", [this] {
        const auto job = jobs_->currentJob();
        convert(job ? std::vector{*job} : std::vector<Job>());
    }));
    row->addStretch();
    row->addWidget(commandButton("cmdSaveInIni", u"שמירה"_s, "save", [this] { save(); }));
    row->addWidget(commandButton("cmdRevertFromIni", u"בטל שינויים"_s, "undo", [this] { revert(); }));
    row->addWidget(commandButton("cmdExit", u"צא"_s, "", [this] {
        // The user's way out without the changes: no question, no save.
        isLeavingAsIs_ = true;
        close();
    }));
    return row;
}

void ConverterWindow::closeEvent(QCloseEvent* event)
{
    if (isLeavingAsIs_ || !hasUnsavedChanges())
        return event->accept();
    const Message question{u" ? האם לשמור שינויים"_s,
                           Message::Icon::Question,
                           Message::Buttons::YesNoCancel,
                           Answer::Yes,
                           {},
                           Answer::Yes};
    switch (services_.prompts.show(question)) {
    case Answer::Yes: {
        // A save that its checks refuse keeps the window, so that the user can mend the job.
        bool isSaved = false;
        guarded(services_.prompts, [&] { isSaved = save(); });
        return event->setAccepted(isSaved);
    }
    case Answer::No:
        return event->accept();
    default:
        return event->ignore();
    }
}

QPushButton* ConverterWindow::commandButton(const char* name, const QString& caption, const char* glyph,
                                            std::function<void()> command)
{
    auto* button = makeButton(name, caption, glyph);
    connect(button, &QPushButton::clicked, this,
            [this, command = std::move(command)] { guarded(services_.prompts, command); });
    return button;
}

std::optional<int> ConverterWindow::start(const QString& runList)
{
    const bool isUnattended = !runList.trimmed().isEmpty();
    for (const QString& checkpoint : runList == diagnosticRunList ? checkpoints : QStringList())
        services_.prompts.show({.text = checkpoint, .icon = Message::Icon::None});
    // It refuses only in an unattended run, which then ends before it has converted anything.
    if (!offerMissingOdbcSources(services_.settings, isUnattended))
        return notAllConvertedExitCode;

    if (!isUnattended)
        guarded(services_.prompts, [this] { configuration_.offerSharedCopy(); });
    const bool isLoaded = load();
    if (isUnattended) {
        // Its caller waits for its end, and a window would hold it there: a run without a job list converted nothing.
        return isLoaded && convert(jobs_->jobs(), runList) ? EXIT_SUCCESS : notAllConvertedExitCode;
    }
    stored_ = shownList();
    show();
    jobs_->setFocus();
    return std::nullopt;
}

bool ConverterWindow::load()
{
    const auto list = configuration_.loadConfiguration();
    keepSharedCopy_->setChecked(configuration_.keepsSharedCopy());
    if (!list)
        return false;
    jobs_->setJobs(list->jobs, list->lastJobNumber);
    targetFolder_->setText(list->targetFolder);
    runCommandLines_->setChecked(list->runCommandLines);
    QString lines;
    for (const QString& line : list->commandLines)
        lines += line + u'\n';
    commandLines_->setPlainText(lines);
    stored_ = shownList();
    return true;
}

JobList ConverterWindow::shownList() const
{
    // Blanks at both ends go, and the break that ends the last line; empty lines stay where they stand.
    QString text = commandLines_->toPlainText();
    while (text.endsWith(u' '))
        text.chop(1);
    while (text.startsWith(u' '))
        text.remove(0, 1);
    QStringList lines = text.isEmpty() ? QStringList() : text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return {.jobs = jobs_->jobs(),
            .lastJobNumber = jobs_->lastJobNumber(),
            .targetFolder = targetFolder_->text(),
            .runCommandLines = runCommandLines_->isChecked(),
            .commandLines = lines,
            .saveInPekovaimFolder = keepSharedCopy_->isChecked()};
}

bool ConverterWindow::hasUnsavedChanges() const
{
    // The number of a job that was added and removed again is not worth a question, nor a count typed as "02".
    const auto asStored = [](JobList list) {
        for (Job& job : list.jobs)
            job.typedSkip.clear();
        return list;
    };
    JobList shown = asStored(shownList());
    shown.lastJobNumber = stored_.lastJobNumber;
    return shown != asStored(stored_);
}

bool ConverterWindow::save()
{
    if (const auto job = jobs_->currentJob()) {
        // What the user must mend in the job is told as the converter tells its refusals.
        if (const auto refusal = failureOf([&] {
                checkDateColumn(*job);
                checkTargetName(*job);
            })) {
            complain(services_.prompts, *refusal);
            return false;
        }
    }
    const JobList list = shownList();
    configuration_.save(list);
    stored_ = list;
    return true;
}

void ConverterWindow::revert()
{
    configuration_.setKeepsSharedCopy(keepSharedCopy_->isChecked());
    guarded(services_.prompts, [this] { configuration_.offerSharedCopy(); });
    load();
}

void ConverterWindow::addFiles()
{
    // Banks name their exports in capitals as often as not.
    const QStringList paths = chooseFilesToOpen(
        this,
        {.title = u"בחר קובץ/קבצים להמרה"_s,
         .filter =
             u"XLS קובצי (*.xls *.XLS);;CSV קובצי (*.csv *.CSV);;XLSX קובצי (*.xlsx *.XLSX);;TXT קובצי (*.txt *.TXT);;כל הקבצים (*)"_s,
         .defaultSuffix = u"csv"_s});
    if (paths.isEmpty())
        return;
    const int firstNewRow = int(jobs_->jobs().size());
    for (const QString& path : paths)
        jobs_->add({.source = path});
    // One file shows its own row; several show the row before the first of theirs, on an empty list their first.
    jobs_->chooseRow(paths.size() == 1 ? firstNewRow : std::max(firstNewRow - 1, 0));
}

void ConverterWindow::browseTargetFolder()
{
    if (const auto folder = chooseFolder(this, targetFolder_->text(), u"בחר תיקית יעד"_s))
        targetFolder_->setText(*folder);
}

void ConverterWindow::changeCurrentJob(const std::function<void(Job&)>& change)
{
    Job job = jobs_->currentJob().value();
    change(job);
    jobs_->replace(jobs_->currentRow(), job);
    options_->showJob(job);
}

void ConverterWindow::chooseCommand()
{
    changeCurrentJob([this](Job& job) {
        job.command =
            ReportCommandsDialog::choose(configuration_.localPath(), job.command, services_.prompts, this, commandRow_)
                .value_or(job.command);
    });
}

void ConverterWindow::editFormulas()
{
    changeCurrentJob([this](Job& job) {
        if (FormulaDialog dialog(job.computed, services_.prompts, this); dialog.run())
            job.computed = dialog.columns();
    });
}

bool ConverterWindow::convert(std::vector<Job> jobs, const QString& runList)
{
    if (!checkSkipCount(u"יש להכניס מספר טורים ראשונים לדילוג"_s))
        return false;
    setCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([this] { unsetCursor(); });
    JobList list = shownList();
    list.jobs = std::move(jobs);
    RunWindows display(isVisible() ? this : nullptr);
    return ConversionRun(services_, display, runList).run(list).isComplete;
}

void ConverterWindow::runBridge(Bridge bridge)
{
    runBridgeProgram(bridge, folders::program(), configuration_.keepsSharedCopy(), services_);
}

bool ConverterWindow::checkSkipCount(const QString& complaint)
{
    if (options_->skipCount())
        return true;
    options_->focusSkipCount();
    complain(services_.prompts, complaint);
    return false;
}

} // namespace pekova
