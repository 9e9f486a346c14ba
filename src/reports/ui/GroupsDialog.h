#pragma once

#include "core/Services.h"
#include "reports/groups/FileGroups.h"
#include "widgets/Dialog.h"

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace pekova {

/// Adds a group of files, or edits one.
class GroupsDialog : public Dialog {
    Q_OBJECT

public:
    struct Edit {
        /// Without files, it is to be deleted.
        FileGroup group;
        bool isDefault = false;
        bool useGroupName = false;
    };
    enum class Mode { Add, Edit };

    /// Empty when cancelled.
    static std::optional<Edit> edit(QWidget* parent, Services services, Mode mode, const Edit& start);

    void accept() override;

private:
    GroupsDialog(QWidget* parent, Services services, Mode mode, const Edit& start);

    QLayout* makeFolderColumn();
    QLayout* makeMoveColumn();
    QLayout* makeGroupColumn();
    void showFolder(const QString& folder);
    void showGroupFiles();
    void addSelectedFilesToGroup();
    void removeSelectedFiles();
    void moveSelectedFile(int by);
    void changePassword();

    Services services_;
    Mode mode_;
    FileGroup group_;
    QLineEdit* name_;
    QLineEdit* folder_;
    QListWidget* folderFiles_;
    QListWidget* groupFiles_;
    QCheckBox* isDefault_;
    QCheckBox* useGroupName_;
};

} // namespace pekova
