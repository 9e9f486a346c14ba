#pragma once

#include "reports/ui/GroupsDialog.h"

namespace pekova {

/// The user's groups and the files of the chosen one, with the commands that add, edit and delete them.
class GroupsPanel : public QWidget {
    Q_OBJECT

public:
    explicit GroupsPanel(Services services);

    /// Reads the groups, and opens the default one unless it has a password.
    void start();
    void addGroup();
    /// Shows the chosen group again from its files. One whose password was not given asks for it first.
    void reopen();
    /// Shows the chosen group again as choosing it does: one with a password asks for it again.
    void reenter();

    /// Whether a chosen group lists its files before its password is given, and after a wrong one.
    void setListsLockedFiles(bool lists) { listsLockedFiles_ = lists; }
    /// Whether a click on the chosen group shows it again from its files, asking again for a password not given.
    void setRechoosesChosenGroup(bool rechooses) { rechoosesChosenGroup_ = rechooses; }
    /// Whether a group just saved in the group dialog asks for its password before it is shown.
    void setAsksPasswordAfterSave(bool asks) { asksPasswordAfterSave_ = asks; }

    /// The chosen group once its password was given; null until then.
    FileGroup* openGroup() { return isOpen_ ? &store_.groups.at(current_) : nullptr; }
    /// Of the open group; empty when the user keeps it out of reports.
    QString reportedName() const { return store_.useGroupName ? store_.groups.at(current_).name : QString(); }

signals:
    /// Another group is open now, or none.
    void openGroupChanged();
    /// A group is chosen in the list: by the user, or as the first one after a deletion. Comes before the group opens.
    void groupChosen();

private:
    void goToGroup(size_t group, bool knowsPassword = false);
    void showLists(std::optional<size_t> chosen);
    void editGroup();
    void storeGroup(size_t group, const GroupsDialog::Edit& edit);
    void removeGroup();
    void save();

    Services services_;
    FileGroups store_;
    size_t current_ = 0;
    bool isOpen_ = false;
    bool listsLockedFiles_ = true;
    bool rechoosesChosenGroup_ = true;
    bool hasChosen_ = false;
    bool asksPasswordAfterSave_ = true;
    QListWidget* groups_;
    QListWidget* files_;
    std::vector<QWidget*> groupCommands_;
};

} // namespace pekova
