#include "import/ui/SourcePanel.h"

#include "converter/JobFile.h"
#include "core/Prompts.h"
#include "core/Settings.h"
#include "import/ui/TickTable.h"
#include "platform/ChildProgram.h"
#include "platform/Folders.h"
#include "widgets/Buttons.h"
#include "widgets/Choosers.h"
#include "widgets/Dialog.h"
#include "widgets/Fields.h"

#include <QAction>
#include <QBoxLayout>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace pekova {
namespace {

/// The panel shares the window with the definition's fields, and widens with the window.
constexpr int narrowestPath = 200;

} // namespace

SourcePanel::SourcePanel(Services services, DataFile& file, int appTypeNum, std::function<bool()> hasDefinitions)
    : services_(services), file_(file), appTypeNum_(appTypeNum), hasDefinitions_(std::move(hasDefinitions)),
      settings_(SourceSettings::load(file, appTypeNum)), folder_(makePathBox("txtFolder", settings_.folder)),
      runList_(makePathBox("txtTrovixRunList", settings_.trovixRunList))
{
    connect(folder_, &QLineEdit::editingFinished, this, &SourcePanel::folderTyped);
    connect(addBoxButton(folder_, "CmdFolderBrowse", "folder_open", "בחר תיקיה"), &QAction::triggered, this, [this] {
        if (const auto folder = chooseFolder(this, settings_.folder, "Select a Folder"))
            setFolder(*folder);
    });
    auto* folderFrame = new QGroupBox("תיקיית קבצים  ");
    (new QVBoxLayout(folderFrame))->addWidget(folder_);

    runList_->setReadOnly(true);
    QPushButton* converter = makeButton("cmdTrovixProperties", "מנגנון המרת קבצים", "settings");
    connect(converter, &QPushButton::clicked, this,
            [this] { guarded(services_.prompts, [] { ChildProgram::ours("Trovix").start(); }); });
    QPushButton* jobs = makeButton("uctlSelectTrovixFiles", "בחירת קבצים להמרה", "checklist");
    connect(jobs, &QPushButton::clicked, this, [this] { guarded(services_.prompts, [this] { selectJobs(); }); });
    auto* converterFrame = new QGroupBox("המרת קבצים  ");
    auto* rows = new QVBoxLayout(converterFrame);
    rows->addWidget(runList_);
    // One under the other and at their own width, which keeps each icon beside its caption and the panel narrow
    // enough for a screen of 1024 by 768.
    rows->addWidget(jobs, 0, Qt::AlignLeading);
    rows->addWidget(converter, 0, Qt::AlignLeading);
    for (QLineEdit* path : {folder_, runList_})
        path->setMinimumWidth(narrowestPath);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->addWidget(folderFrame);
    column->addWidget(converterFrame);
}

void SourcePanel::folderTyped()
{
    const QString typed = folder_->text();
    if (typed == settings_.folder || (typed.isEmpty() && !hasDefinitions_()))
        return;
    if (QDir::isAbsolutePath(typed) && QFileInfo(typed).isDir())
        return setFolder(QDir::cleanPath(typed));
    // The box stays empty until a folder that exists is given.
    folder_->clear();
    // A message must not open in the middle of a change of focus.
    QMetaObject::invokeMethod(
        this,
        [this] {
            services_.prompts.warn("התיקייה שנבחרה שגויה, אנא בחר תיקיה אחרת");
            folder_->setFocus();
        },
        Qt::QueuedConnection);
}

void SourcePanel::setFolder(const QString& folder)
{
    if (guarded(services_.prompts, [&] { setImportFolder(file_, appTypeNum_, folder); }))
        settings_.folder = folder;
    folder_->setText(settings_.folder);
}

void SourcePanel::selectJobs()
{
    const JobFile jobFile(services_.settings.pathOf(JobFile::fileName));
    const std::vector<Job> jobs = jobFile.jobs();
    if (jobs.empty())
        services_.prompts.show({.text = ":לא נמצאו שמות קבצים בקובץ התצורה ב\n" + shownPath(jobFile.path()),
                                .icon = Message::Icon::None,
                                .title = "שגיאה"});

    Dialog dialog(this, "frmSelectTrovixFiles", "בחירת קבצים להמרה");
    auto* list = makeTickTable("msfg", {"", "ID", "שם הקובץ", "פורמט", "שם קובץ יעד", "מ.שורת פקודה"}, 2);
    const QStringList wanted = settings_.trovixRunList.split(u',');
    for (const Job& job : jobs) {
        const QString id = QString::number(job.id);
        addTickRow(*list, {job.id != 0 && wanted.contains(id)},
                   {id, job.source, job.format, job.targetName, job.command});
    }
    // Without jobs the grid keeps one empty row, which may be ticked but names no job.
    if (jobs.empty())
        addTickRow(*list, {}, {});
    setLaidOutWidths(*list, {{0, 300}, {1, 400}, {2, 4500}, {3, 900}, {4, 3000}, {5, 1300}});
    dialog.body()->addWidget(makeLabel("בחר קבצים להמרה :", "heading"));
    dialog.body()->addWidget(list);
    dialog.addOk("אישור", "cmdOk");
    dialog.addCancel();
    dialog.resize(860, 440);
    if (!dialog.run())
        return;

    QStringList chosen;
    for (const int row : tickedRows(*list))
        chosen << list->item(row, 1)->text();
    const QString runList = chosen.join(u',');
    if (guarded(services_.prompts, [&] { setTrovixRunList(file_, appTypeNum_, runList); }))
        settings_.trovixRunList = runList;
    runList_->setText(settings_.trovixRunList);
}

} // namespace pekova
