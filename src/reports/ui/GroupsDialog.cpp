#include "reports/ui/GroupsDialog.h"

#include "core/OpenFile.h"
#include "core/Password.h"
#include "core/Texts.h"
#include "widgets/Buttons.h"
#include "widgets/Choosers.h"
#include "widgets/Fields.h"
#include "widgets/PasswordDialogs.h"
#include "widgets/Theme.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace pekova {
namespace {

/// An entry's tool tip is its path.
void addFileEntry(QListWidget& list, const QString& path)
{
    (new QListWidgetItem(getFileTitle(path), &list))->setToolTip(path);
}

} // namespace

std::optional<GroupsDialog::Edit> GroupsDialog::edit(QWidget* parent, Services services, Mode mode, const Edit& start)
{
    GroupsDialog dialog(parent, services, mode, start);
    if (!dialog.run())
        return {};
    // As the group file keeps it: the blanks inside the name stay.
    dialog.group_.name = dialog.name_->text().trimmed();
    return Edit{dialog.group_, dialog.isDefault_->isChecked(), dialog.useGroupName_->isChecked()};
}

GroupsDialog::GroupsDialog(QWidget* parent, Services services, Mode mode, const Edit& start)
    : Dialog(parent, u"frmGroups"_s, mode == Mode::Add ? u"הוספת קבוצה"_s : u"עריכת קבוצה"_s), services_(services),
      mode_(mode), group_(start.group), name_(named<QLineEdit>(u"txtGroup"_s, group_.name)),
      folder_(makePathBox(u"TextPathDirectory"_s)), folderFiles_(named<QListWidget>(u"lstFileListBox"_s)),
      groupFiles_(named<QListWidget>(u"lstFilesInGroup"_s)),
      isDefault_(named<QCheckBox>(u"chkDefault"_s, u"קבע כברירת מחדל"_s)),
      useGroupName_(named<QCheckBox>(u"chkUseGroupName"_s, u"השתמש בשם הקבוצה להצגה על המסך או בהדפסות"_s))
{
    QFormLayout* form = addForm();
    form->addRow(u"שם הקבוצה :"_s, name_);
    form->addRow(u"תיקיה :"_s, folder_);
    auto* lists = new QHBoxLayout;
    for (QLayout* column : {makeFolderColumn(), makeMoveColumn(), makeGroupColumn()})
        lists->addLayout(column);
    body()->addLayout(lists, 1);
    body()->addWidget(isDefault_);
    body()->addWidget(useGroupName_);
    isDefault_->setChecked(start.isDefault);
    useGroupName_->setChecked(start.useGroupName);

    // Enter belongs to the folder box.
    QPushButton* save = addOk(u"שמור"_s, u"CmdSave"_s);
    save->setDefault(false);
    save->setAutoDefault(false);
    addCancel(u"בטל"_s);
    QPushButton* password = addSideButton(u"CommandPassword"_s, u"סיסמא"_s, u"lock"_s);
    password->setEnabled(!group_.name.isEmpty());
    connect(name_, &QLineEdit::textChanged, password,
            [=](const QString& name) { password->setEnabled(!name.isEmpty()); });
    connect(password, &QPushButton::clicked, this, [this] { guarded(services_.prompts, [&] { changePassword(); }); });

    showFolder(services_.settings.dataFolder());
    showGroupFiles();
    name_->setFocus();
}

QLayout* GroupsDialog::makeFolderColumn()
{
    connect(addBoxButton(folder_, u"cmdBrowse"_s, u"folder_open"_s, u"בחר תיקיה"_s), &QAction::triggered, this, [this] {
        if (const auto folder = chooseFolder(this, folder_->text()))
            showFolder(*folder);
    });
    connect(folder_, &QLineEdit::returnPressed, this, [this] {
        if (QFileInfo(folder_->text()).isDir())
            showFolder(folder_->text());
        else
            services_.prompts.warn(u"התיקיה אינה קיימת."_s);
    });
    folderFiles_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* column = new QVBoxLayout;
    column->addWidget(makeLabel(u"קבצים בתיקיה :"_s));
    column->addWidget(folderFiles_);
    return column;
}

QLayout* GroupsDialog::makeMoveColumn()
{
    auto* column = new QVBoxLayout;
    const auto add = [&](const QString& name, const QString& caption, const QString& glyph, auto action) {
        QPushButton* button = makeButton(name, caption, glyph);
        column->addWidget(button);
        connect(button, &QPushButton::clicked, this, action);
        return button;
    };
    column->addStretch();
    add(u"uctlBtnAddFileToGroup"_s, u"הוסף >>"_s, {}, [this] { addSelectedFilesToGroup(); });
    QPushButton* remove = add(u"uctlBtnRemoveFileFromGroup"_s, u"<< הסר"_s, {}, [this] { removeSelectedFiles(); });
    column->addSpacing(theme::margin);
    add(u"cmdUp"_s, u"למעלה"_s, u"arrow_upward"_s, [this] { moveSelectedFile(-1); });
    add(u"cmdDown"_s, u"למטה"_s, u"arrow_downward"_s, [this] { moveSelectedFile(1); });
    column->addStretch();
    remove->setEnabled(false);
    connect(groupFiles_, &QListWidget::itemSelectionChanged, remove,
            [this, remove] { remove->setEnabled(!groupFiles_->selectedItems().isEmpty()); });
    return column;
}

QLayout* GroupsDialog::makeGroupColumn()
{
    groupFiles_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* column = new QVBoxLayout;
    column->addWidget(makeLabel(u"קבצים בקבוצה :"_s));
    column->addWidget(groupFiles_);
    return column;
}

void GroupsDialog::showFolder(const QString& folder)
{
    folder_->setText(folder);
    folder_->setToolTip(folder);
    folderFiles_->clear();
    for (const QFileInfo& file : QDir(folder).entryInfoList({u"*.qdlx"_s}, QDir::Files))
        addFileEntry(*folderFiles_, file.absoluteFilePath());
}

void GroupsDialog::showGroupFiles()
{
    groupFiles_->clearSelection();
    groupFiles_->clear();
    for (const GroupFile& file : group_.files)
        addFileEntry(*groupFiles_, file.path);
}

void GroupsDialog::addSelectedFilesToGroup()
{
    for (int row = 0; row < folderFiles_->count(); ++row) {
        if (!folderFiles_->item(row)->isSelected())
            continue;
        const QString path = folderFiles_->item(row)->toolTip();
        guarded(services_.prompts, [&] {
            if (OpenFile::open(path, services_.prompts, {.asksPassword = true}))
                group_.files.push_back({path});
        });
    }
    showGroupFiles();
}

void GroupsDialog::removeSelectedFiles()
{
    for (int row = groupFiles_->count() - 1; row >= 0; --row) {
        if (groupFiles_->item(row)->isSelected())
            group_.files.erase(group_.files.begin() + row);
    }
    showGroupFiles();
}

void GroupsDialog::moveSelectedFile(int by)
{
    const int row = groupFiles_->currentRow();
    if (groupFiles_->selectedItems().isEmpty() || row < 0 || row + by < 0 || row + by >= groupFiles_->count())
        return;
    std::swap(group_.files[row], group_.files[row + by]);
    showGroupFiles();
    groupFiles_->setCurrentRow(row + by, QItemSelectionModel::ClearAndSelect);
}

void GroupsDialog::changePassword()
{
    PasswordCheck isCurrent;
    if (!group_.passwordHash.isEmpty())
        isCurrent = [this](const QString& typed) { return passwordMatches(group_.passwordHash, typed); };
    if (const auto password = askNewPassword(this, services_.prompts, isCurrent))
        group_.passwordHash = password->isEmpty() ? QString() : hashPassword(*password);
}

void GroupsDialog::accept()
{
    Prompts& prompts = services_.prompts;
    if (name_->text().trimmed().isEmpty())
        return prompts.warn(u"חובה לרשום שם לקבוצה"_s);
    if (group_.files.empty() && mode_ == Mode::Add)
        return prompts.warn(u"רשימת הקבצים בקבוצה ריקה , בחר לפחות קובץ אחד"_s);
    if (!group_.files.empty() || prompts.askYesNo(u"רשימת הקבצים בקבוצה ריקה. האם ברצונך למחוק את הקבוצה ?"_s))
        Dialog::accept();
}

} // namespace pekova
