#include "converter/ui/ReportFoldersBox.h"

#include "converter/Configuration.h"
#include "converter/ui/Controls.h"
#include "widgets/Buttons.h"
#include "widgets/Choosers.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QPushButton>

namespace pekova {
namespace {

struct FolderField {
    QString ReportFolders::*folder;
    const char* boxName;
    const char* buttonName;
    QString label;
    QString whenWrong;
};

const FolderField folderFields[] = {{&ReportFolders::generator, "TxtFolderHash", "btnHashFolderBrowse",
                                     u"תיקיית חשבשבת :"_s, u"תיקיית חשבשבת שגויה , בחר תיקייה מחדש"_s},
                                    {&ReportFolders::reports, "TxtFolderHashReports", "btnHashReportsFolderBrowse",
                                     u"תיקיית דוחות :"_s, u"תיקיית דוחות שגויה , בחר תיקייה מחדש"_s},
                                    {&ReportFolders::exports, "TxtFolderExport", "btnExportFolderBrowse",
                                     u"תיקיית יעד :"_s, u"תיקיית יעד שגויה , בחר תיקייה מחדש"_s}};

bool namesFolder(const QLineEdit* box)
{
    return QFileInfo(box->text()).isDir();
}

/// Whether the box names a folder or a file, either of which gets the separator that a folder's name ends with when
/// the box is left. A file's name then names nothing, which the save refuses.
bool namesExistingPath(const QLineEdit* box)
{
    return !box->text().isEmpty() && QFileInfo::exists(box->text());
}

} // namespace

ReportFoldersBox::ReportFoldersBox(ReportCommands& commands, Prompts& prompts)
    : QGroupBox(u"הגדרות כלליות"_s), commands_(commands), prompts_(prompts),
      save_(makeButton(u"btnSaveDirectories"_s, {}, u"save"_s))
{
    setObjectName(u"Frame1"_s);
    auto* grid = new QGridLayout(this);
    const ReportFolders folders = commands.folders();
    for (const FolderField& field : folderFields) {
        QLineEdit* box = makePathBox(field.boxName);
        box->setText(folders.*field.folder);
        connect(box, &QLineEdit::textChanged, this, [this] { showUnsaved(true); });
        connect(box, &QLineEdit::editingFinished, this, [box] {
            if (namesExistingPath(box))
                box->setText(withSeparator(box->text()));
        });
        auto* browseButton = makeButton(field.buttonName, u"עיון..."_s, u"folder_open"_s);
        connect(browseButton, &QPushButton::clicked, this, [this, box] { browse(box); });

        const int row = int(boxes_.size());
        grid->addWidget(new QLabel(field.label), row, 0);
        grid->addWidget(box, row, 1);
        grid->addWidget(browseButton, row, 2);
        boxes_ << box;
    }
    grid->addWidget(save_, int(boxes_.size()), 2);
    connect(save_, &QPushButton::clicked, this, [this] { guarded(prompts_, [this] { save(); }); });
    showUnsaved(false);
}

void ReportFoldersBox::browse(QLineEdit* box)
{
    if (const auto folder = chooseFolder(this, box->text(), u"Select a Folder"_s))
        box->setText(withSeparator(*folder));
}

void ReportFoldersBox::save()
{
    for (QLineEdit* box : boxes_) {
        if (box->text().isEmpty()) {
            complain(prompts_, ReportCommands::foldersMissing);
            return box->setFocus();
        }
    }
    ReportFolders folders;
    for (int index = 0; index < boxes_.size(); ++index) {
        QLineEdit* box = boxes_[index];
        if (!namesFolder(box)) {
            complain(prompts_, folderFields[index].whenWrong);
            box->clear();
            return box->setFocus();
        }
        folders.*folderFields[index].folder = withSeparator(box->text());
    }
    commands_.setFolders(folders);
    emit saved();
    showUnsaved(false);
    tellUntitled(prompts_, u"פרטים נשמרו"_s, Message::Icon::Information);
}

void ReportFoldersBox::showUnsaved(bool isUnsaved)
{
    save_->setText(isUnsaved ? u"שמור *"_s : u"שמור"_s);
}

} // namespace pekova
