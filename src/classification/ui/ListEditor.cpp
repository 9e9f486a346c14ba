#include "classification/ui/ListEditor.h"

#include "classification/DefaultLists.h"
#include "classification/StoredColour.h"
#include "classification/ui/EditorGrid.h"
#include "classification/ui/SourceFile.h"
#include "core/Template.h"
#include "printing/ui/Printing.h"
#include "widgets/Buttons.h"
#include "widgets/Choosers.h"
#include "widgets/Fields.h"
#include "widgets/Theme.h"

#include <QCheckBox>
#include <QMenu>

namespace pekova {

namespace {

using Field = ListModel::Field;

/// A longer name than is stored may be typed.
constexpr int longestTypedName = 255;

} // namespace

ListEditor::ListEditor(QWidget* parent, EditorContext context, ListDraft& draft, Setup setup)
    : Dialog(parent, setup.name, setup.title), context_(std::move(context)), prompts_(context_.services.prompts),
      draft_(draft), setup_(std::move(setup)), model_(new ListModel(draft, Field(setup_.columns.size() - 1), this)),
      commands_(new QHBoxLayout), synced_(named<QCheckBox>(u"chkSyncedWithDefault"_s, u"סנכרן עם ברירת המחדל"_s))
{
    commands_->addStretch();
    body()->addLayout(commands_);
    layOutGrid();
    addDefaultListButtons();
    connect(addSideButton(u"cmdPrint"_s, u"הדפס"_s, u"print"_s), &QPushButton::clicked, this, &ListEditor::print);
    addOk(u"אישור"_s, u"cmdOk"_s);
    addCancel();
    resize(setup_.size);
    reload();
}

void ListEditor::layOutGrid()
{
    std::vector<int> widths;
    for (int column = 0; column < model_->columnCount(); ++column)
        widths.push_back(setup_.columns[size_t(column) % setup_.columns.size()].width);
    grid_ = new EditorGrid(model_, widths, longestTypedName);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &EditorGrid::doubleClicked, this, &ListEditor::editCell);
    connect(grid_, &EditorGrid::commandKey, this, &ListEditor::handleKey);
    connect(grid_, &EditorGrid::customContextMenuRequested, this, &ListEditor::showContextMenu);

    auto* block = new QGridLayout;
    block->setVerticalSpacing(4);
    block->addWidget(makeLabel(u"הכנסות"_s, "heading"), 0, 0, Qt::AlignCenter);
    block->addWidget(makeLabel(u"הוצאות"_s, "heading"), 0, 1, Qt::AlignCenter);
    block->addWidget(grid_, 1, 0, 1, 2);
    body()->addLayout(block, 1);
}

void ListEditor::addDefaultListButtons()
{
    auto* row = new QHBoxLayout;
    const auto add = [&](const QString& name, const QString& caption, const QString& glyph, void (ListEditor::*act)()) {
        QPushButton* button = makeButton(name, caption, glyph);
        connect(button, &QPushButton::clicked, this, [this, act] { guarded(prompts_, [&] { (this->*act)(); }); });
        row->addWidget(button);
    };
    add(u"cmdSetAsDefault"_s, u"קבע כברירת המחדל"_s, u"bookmark"_s, &ListEditor::setAsDefault);
    add(u"cmdRestoreDefault"_s, u"שחזר את ברירת המחדל"_s, u"restore"_s, &ListEditor::restoreDefault);
    add(setup_.importName, setup_.importCaption, u"folder_open"_s, &ListEditor::importFromFile);
    row->addStretch();
    row->addWidget(synced_);
    body()->addLayout(row);
}

void ListEditor::addCommand(const QString& name, const QString& caption, const QString& glyph,
                            std::function<void()> command)
{
    QPushButton* button = makeButton(name, caption, glyph);
    connect(button, &QPushButton::clicked, this, [this, command = std::move(command)] { guarded(prompts_, command); });
    commands_->insertWidget(commands_->count() - 1, button);
}

void ListEditor::reload()
{
    draft_.load(Classification::load(context_.file));
    model_->rowsChanged();
    synced_->setChecked(isSyncedWithDefault(context_.file));
    grid_->goTo(0, 0);
}

Side ListEditor::currentSide() const
{
    return model_->sideOf(grid_->currentIndex());
}

int ListEditor::currentRow() const
{
    return grid_->currentIndex().row();
}

void ListEditor::startNaming(Side side, int row)
{
    model_->rowsChanged();
    grid_->goTo(row, model_->columnOf(side, Field::Name));
    grid_->scrollTo(grid_->currentIndex(), QAbstractItemView::PositionAtTop);
    editCell();
}

void ListEditor::removeCurrent(std::optional<Side> cursorHalf)
{
    grid_->setFocus();
    const Side side = currentSide();
    const int row = currentRow();
    if (row < 0)
        return;
    if (const Refusal refusal = draft_.remove(side, row, context_.file))
        return prompts_.warn(*refusal);
    model_->rowsChanged();
    grid_->goTo(draft_.entry(side, row) ? row : row - 1, model_->columnOf(cursorHalf.value_or(side), Field::Code));
}

void ListEditor::editCell()
{
    const QModelIndex cell = grid_->currentIndex();
    if (const int* colour = model_->colourAt(cell)) {
        const QColor blank = model_->fieldOf(cell) == Field::ForeColor ? Qt::black : Qt::white;
        if (const auto chosen = chooseColour(this, fromStoredColour(*colour).value_or(blank)))
            setCurrentColour(toStoredColour(*chosen));
    } else if (bool* mark = model_->markAt(cell)) {
        *mark = !*mark;
        model_->entriesChanged();
    } else if (cell.flags() & Qt::ItemIsEditable) {
        const Refusal refusal = draft_.renameRefusal(cell.row());
        refusal ? prompts_.warn(*refusal) : grid_->editInPlace();
    }
}

void ListEditor::handleKey(Qt::Key key)
{
    const QModelIndex cell = grid_->currentIndex();
    bool* mark = model_->markAt(cell);
    if (key == Qt::Key_Insert && insertCommand_) {
        insertCommand_();
    } else if (key == Qt::Key_F12 || (key == Qt::Key_Space && mark)) {
        editCell();
    } else if (key == Qt::Key_Delete && mark) {
        *mark = false;
        model_->entriesChanged();
    } else if (key == Qt::Key_Delete && model_->colourAt(cell)) {
        setCurrentColour(noColour);
    }
}

void ListEditor::setCurrentColour(int colour)
{
    const QModelIndex cell = grid_->currentIndex();
    *model_->colourAt(cell) = colour;
    ListEntry& entry = *model_->entryAt(cell);
    (model_->fieldOf(cell) == Field::ForeColor ? entry.isForePreviewed : entry.isBackPreviewed) = true;
    model_->entriesChanged();
}

void ListEditor::showContextMenu(QPoint position)
{
    const QModelIndex cell = grid_->indexAt(position);
    if (!model_->colourAt(cell))
        return;
    grid_->goTo(cell.row(), cell.column());
    auto* menu = named<QMenu>(u"mnu_Context"_s, u"עריכה"_s, this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(u"נקה"_s, this, [this] { setCurrentColour(noColour); })->setObjectName(u"mnu_clear"_s);
    menu->popup(grid_->viewport()->mapToGlobal(position));
}

void ListEditor::accept()
{
    const bool isSaved = guarded(prompts_, [&] {
        Savepoint change(context_.file);
        draft_.saveTo(context_.file);
        setSyncedWithDefault(context_.file, synced_->isChecked());
        change.commit();
    });
    if (!isSaved)
        return;
    if (!prompts_.askYesNo(setup_.updateDefaultQuestion) || guarded(prompts_, [&] { saveToDefault(); }))
        Dialog::accept();
    else
        reload();
    guarded(prompts_, context_.refreshLedger);
}

void ListEditor::saveToDefault()
{
    DataFile defaults(templatePath(context_.services.clock.today()), DataFile::Access::ReadWrite);
    draft_.writeTo(defaults);
}

void ListEditor::setAsDefault()
{
    if (!prompts_.askYesNo(setup_.setAsDefaultQuestion))
        return;
    saveToDefault();
    setSyncedWithDefault(context_.file, synced_->isChecked());
}

void ListEditor::restoreDefault()
{
    if (!prompts_.askYesNo(u"האם אתה בטוח שברצונך לשחזר את הסיווגים, קטגוריות וסוגים מתוך קובץ ברירת המחדל?"_s))
        return;
    closeFor([&file = context_.file, services = context_.services](ClassificationDialogs& dialogs) {
        restoreDefaultLists(file, dialogs, services);
    });
}

void ListEditor::importFromFile()
{
    std::shared_ptr source = openSourceFile(
        this, context_.services, u"האם אתה בטוח שברצונך לייבא את הסיווגים, קטגוריות וסוגים מתוך הקובץ הנבחר?"_s);
    if (!source)
        return;
    closeFor([&file = context_.file, source, &prompts = prompts_](ClassificationDialogs& dialogs) {
        importLists(file, source->file(), dialogs, prompts);
    });
}

void ListEditor::closeFor(Replacement replacement)
{
    // What was edited here goes with the window: the new lists open in a fresh one.
    replacement_ = std::move(replacement);
    Dialog::reject();
}

ListEditor::Replacement ListEditor::runUntilClosed()
{
    run();
    return std::move(replacement_);
}

void ListEditor::print()
{
    ListPrint list{.filePath = context_.file.path(), .title = setup_.printTitle, .useCellColors = true};
    for (int column = 0; column < model_->columnCount(); ++column) {
        if (const int percent = setup_.columns[size_t(column) % setup_.columns.size()].printPercent)
            list.columns.push_back({column, percent});
    }
    printList(*grid_, context_.services, list);
}

} // namespace pekova
