#include "reports/ui/GroupsPanel.h"

#include "core/Password.h"
#include "core/Texts.h"
#include "widgets/Buttons.h"
#include "widgets/Fields.h"

#include <QBoxLayout>
#include <QListWidget>

namespace pekova {
namespace {

constexpr int leastListHeight = 56;

/// The prompt names no file: only a data file's own password shows the file's name under it. It keeps asking until
/// the right password or Cancel.
bool askGroupPassword(const FileGroup& group, Prompts& prompts)
{
    return prompts.askPassword({}, [&](const QString& typed) { return passwordMatches(group.passwordHash, typed); })
        .has_value();
}

} // namespace

GroupsPanel::GroupsPanel(Services services)
    : services_(services), groups_(named<QListWidget>(u"lstGroups"_s)), files_(named<QListWidget>(u"lstFiles"_s))
{
    auto* lists = new QHBoxLayout;
    for (QListWidget* list : {groups_, files_}) {
        // The mark always stands on the chosen group: only goToGroup moves it.
        list->setSelectionMode(QAbstractItemView::NoSelection);
        list->setFocusPolicy(Qt::NoFocus);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setMinimumHeight(leastListHeight);
        lists->addWidget(list);
    }
    connect(groups_, &QListWidget::clicked, this, [this](const QModelIndex& index) {
        const bool isChosenGroup = hasChosen_ && size_t(index.row()) == current_;
        if (isChosenGroup && !rechoosesChosenGroup_)
            return;
        emit groupChosen();
        goToGroup(index.row(), isOpen_ && isChosenGroup);
    });

    auto* commands = new QHBoxLayout;
    const auto add = [&](const QString& name, const QString& caption, const QString& glyph, auto action) {
        auto* button = new TaskpaneButton(name, caption, glyph, TaskpaneButton::Variant::Black);
        commands->addWidget(button);
        connect(button, &QPushButton::clicked, this, action);
        return button;
    };
    add(u"cmdAdd"_s, u"הוסף"_s, u"add"_s, [this] { addGroup(); });
    groupCommands_ = {
        add(u"cmdEdit"_s, u"ערוך"_s, u"edit"_s, [this] { editGroup(); }),
        add(u"cmdRemove"_s, u"מחק"_s, u"delete"_s, [this] {
            if (services_.prompts.askYesNo(u"האם אתה בטוח שברצונך למחוק את הקבוצה %1 ?"_s.arg(openGroup()->name)))
                removeGroup();
        })};

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(3);
    column->addLayout(lists, 1);
    column->addLayout(commands);
}

void GroupsPanel::start()
{
    store_ = FileGroups::readIni(services_.settings, services_.prompts);
    save();
    if (!store_.groups.empty() && store_.groups.front().passwordHash.isEmpty())
        goToGroup(0);
    else
        showLists({});
}

void GroupsPanel::reopen()
{
    if (!store_.groups.empty())
        goToGroup(current_, isOpen_);
}

void GroupsPanel::reenter()
{
    if (!store_.groups.empty())
        goToGroup(current_);
}

void GroupsPanel::goToGroup(size_t group, bool knowsPassword)
{
    current_ = group;
    isOpen_ = knowsPassword || store_.groups[group].passwordHash.isEmpty();
    showLists(group);
    if (!isOpen_ && askGroupPassword(store_.groups[group], services_.prompts))
        goToGroup(group, true);
}

void GroupsPanel::showLists(std::optional<size_t> chosen)
{
    groups_->clear();
    files_->clear();
    hasChosen_ = chosen.has_value();
    for (const FileGroup& group : store_.groups)
        groups_->addItem(group.name);
    if (chosen) {
        const QModelIndex entry = groups_->model()->index(int(*chosen), 0);
        groups_->selectionModel()->select(entry, QItemSelectionModel::Select);
        groups_->scrollTo(entry);
        if (isOpen_ || listsLockedFiles_) {
            for (const GroupFile& file : store_.groups[*chosen].files)
                (new QListWidgetItem(getFileTitle(file.path), files_))->setToolTip(file.path);
        }
    }
    for (QWidget* command : groupCommands_)
        command->setEnabled(isOpen_);
    emit openGroupChanged();
}

void GroupsPanel::addGroup()
{
    const auto edit =
        GroupsDialog::edit(window(), services_, GroupsDialog::Mode::Add, {{}, false, store_.useGroupName});
    if (!edit)
        return;
    store_.groups.emplace_back();
    storeGroup(store_.groups.size() - 1, *edit);
}

void GroupsPanel::editGroup()
{
    const auto edit = GroupsDialog::edit(window(), services_, GroupsDialog::Mode::Edit,
                                         {*openGroup(), current_ == 0, store_.useGroupName});
    if (edit)
        edit->group.files.empty() ? removeGroup() : storeGroup(current_, *edit);
}

void GroupsPanel::storeGroup(size_t group, const GroupsDialog::Edit& edit)
{
    const auto place = store_.groups.begin() + group;
    *place = edit.group;
    store_.useGroupName = edit.useGroupName;
    if (edit.isDefault)
        std::rotate(store_.groups.begin(), place, place + 1);
    save();
    // A group with a password asks for it again, even the one just saved, where the window says so.
    goToGroup(edit.isDefault ? 0 : group, !asksPasswordAfterSave_);
}

void GroupsPanel::removeGroup()
{
    store_.groups.erase(store_.groups.begin() + current_);
    isOpen_ = false;
    save();
    if (store_.groups.empty())
        return showLists({});
    emit groupChosen();
    goToGroup(0);
}

void GroupsPanel::save()
{
    guarded(services_.prompts, [&] { store_.save(services_.settings); });
}

} // namespace pekova
