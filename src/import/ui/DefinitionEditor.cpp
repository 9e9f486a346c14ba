#include "core/DataFile.h"
#include "core/Prompts.h"
#include "core/Settings.h"
#include "import/ImportedLines.h"
#include "import/ui/ColumnMapping.h"
#include "import/ui/DefinitionCopying.h"
#include "import/ui/DefinitionFields.h"
#include "import/ui/ImportWindows.h"
#include "import/ui/SourcePanel.h"
#include "import/ui/TickTable.h"
#include "platform/Folders.h"
#include "widgets/Buttons.h"
#include "widgets/Choosers.h"
#include "widgets/Dialog.h"
#include "widgets/Fields.h"
#include "widgets/Icons.h"
#include "widgets/Theme.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

namespace pekova {
namespace {

enum ListColumnIndex { ImportMark, SingleUseMark, FileName, Description, Account };

const QString notMapped = u"לא הוגדר מיפוי לכרטסת"_s;
const QString saveQuestion = u" ? האם לשמור שינויים"_s;

/// A source's definitions in a list, beside the fields of the one that is chosen.
class DefinitionEditor : public Dialog {
public:
    DefinitionEditor(QWidget* parent, Services services, DataFile& file, const ImportSource& source,
                     std::function<void()> defaultChanged);

    bool changedLedger() const { return changedLedger_; }
    void reject() override;

private:
    enum class Removal { LinesOnly, WithDefinition };

    QPushButton* bind(QPushButton* button, void (DefinitionEditor::*command)());
    QWidget* makeListFrame();
    QWidget* makeDefaultBox();
    void fillList();
    void showDefinition(std::optional<ImportDefinition> definition, bool isNew = false);
    void showStored(int fileNum) { showDefinition(loadImportDefinition(file_, appTypeNum_, fileNum)); }
    void selectCurrent();
    bool isChanged() const { return current_ && (dataChanged_ || mappingSaved_); }
    bool reports(const std::vector<FieldFault>& faults);
    bool reports(const std::optional<FieldFault>& fault)
    {
        return reports(fault ? std::vector{*fault} : std::vector<FieldFault>());
    }
    bool settleChanges();
    bool save();

    void chooseRow(int row);
    /// Shows the definition once the changes of the one on show are settled.
    void showChosen(int fileNum);
    void toggleMark(int row, int column);
    bool removeLines(const ImportDefinition& definition, Removal removal);
    void newClicked();
    void duplicateClicked();
    void copyFromFileClicked();
    void saveClicked() { save(); }
    void deleteClicked();
    void mapClicked();
    void browseClicked();

    Services services_;
    Prompts& prompts_;
    DataFile& file_;
    const int appTypeNum_;
    const std::function<void()> defaultChanged_;
    std::vector<ImportDefinition> listed_;
    /// The shown definition with its mapping.
    std::optional<ImportDefinition> current_;
    bool isNew_ = false;
    /// A field was edited, or the workbook chosen, since the definition was shown, even when it was then put back.
    bool dataChanged_ = false;
    /// The mapping window saved into the shown definition, which was not saved since. Declining to save it when
    /// another definition is chosen keeps it, so that the next choice asks again.
    bool mappingSaved_ = false;
    /// The row of the list that was current when a new definition was begun; it is shown again once that is saved.
    int rowBeforeNew_ = 0;
    /// The press of the click that is under way was on the row of the definition on show.
    bool pressedShownRow_ = false;
    bool changedLedger_ = false;

    SourcePanel* source_;
    DefinitionFields* fields_;
    QTableWidget* list_;
    QPushButton* new_;
    QPushButton* duplicate_;
    QPushButton* copy_;
    QList<QWidget*> needDefinition_;
};

DefinitionEditor::DefinitionEditor(QWidget* parent, Services services, DataFile& file, const ImportSource& source,
                                   std::function<void()> defaultChanged)
    : Dialog(parent, "frmImport_ExcelDefinition", "יבוא מ" + source.name), services_(services),
      prompts_(services.prompts), file_(file), appTypeNum_(source.appTypeNum),
      defaultChanged_(std::move(defaultChanged)),
      source_(new SourcePanel(services, file, source.appTypeNum, [this] { return !listed_.empty(); })),
      fields_(new DefinitionFields(Classification::load(file)))
{
    auto* sourceColumn = new QVBoxLayout;
    sourceColumn->addWidget(makeLabel("הגדרות יבוא מ" + source.name, "heading"));
    sourceColumn->addWidget(source_);
    sourceColumn->addWidget(makeListFrame(), 1);
    sourceColumn->addWidget(makeDefaultBox());
    auto* fieldsColumn = new QVBoxLayout;
    fieldsColumn->addWidget(makeLabel("הגדרות כרטסת " + source.name, "heading"));
    fieldsColumn->addWidget(fields_);
    fieldsColumn->addStretch();
    auto* halves = new QHBoxLayout;
    halves->setSpacing(theme::margin);
    halves->addLayout(sourceColumn, 1);
    halves->addLayout(fieldsColumn);
    body()->addLayout(halves);

    connect(addBoxButton(&fields_->fileNameBox(), "CmdFileBrowse", "folder_open", "בחר קובץ"), &QAction::triggered,
            this, &DefinitionEditor::browseClicked);
    QPushButton* saveButton = bind(addButton("CmdSaveCatalog", "שמור"), &DefinitionEditor::saveClicked);
    theme::setLook(saveButton, "primary");
    needDefinition_ = {
        fields_, saveButton,
        bind(addButton("CmdCatalogDetails", "מיפוי נתונים", "view_column"), &DefinitionEditor::mapClicked),
        bind(addButton("CmdDeleteCatalog", "מחק", "delete"), &DefinitionEditor::deleteClicked)};
    addCancel("&סגור", "CmdExit");
    connect(fields_, &DefinitionFields::edited, this, [this] { dataChanged_ = true; });
    fillList();
    showDefinition({});
    resize(1300, 620);
}

QPushButton* DefinitionEditor::bind(QPushButton* button, void (DefinitionEditor::*command)())
{
    connect(button, &QPushButton::clicked, this, [=, this] { guarded(prompts_, [&] { (this->*command)(); }); });
    return button;
}

QWidget* DefinitionEditor::makeListFrame()
{
    list_ = makeTickTable("gCatalogs", {"יבא", "חד\"פ", "שם קובץ", "תיאור", "חשבון"}, Description, FileName,
                          [this](int row, int column) { guarded(prompts_, [&] { toggleMark(row, column); }); });
    list_->horizontalHeaderItem(Description)->setToolTip("תיאור");
    // After the click has ended, because choosing may ask a question.
    const auto follow = [this] { guarded(prompts_, [this] { chooseRow(list_->currentRow()); }); };
    connect(list_, &QTableWidget::itemSelectionChanged, this, follow, Qt::QueuedConnection);
    // A click on the row on show chooses it again too: its changes are asked about, and kept or put back.
    connect(list_, &QTableWidget::pressed, this, [this](const QModelIndex& index) {
        pressedShownRow_ = current_ && !isNew_ && index.column() >= FileName &&
                           current_->fileNum == listed_.at(size_t(index.row())).fileNum;
    });
    connect(
        list_, &QTableWidget::cellClicked, this,
        [this] {
            if (std::exchange(pressedShownRow_, false) && isChanged())
                guarded(prompts_, [&] { showChosen(current_->fileNum); });
        },
        Qt::QueuedConnection);
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column >= FileName && current_)
            guarded(prompts_, [this] { mapClicked(); });
    });
    new_ = bind(makeButton("CmdNewCatalog", {}), &DefinitionEditor::newClicked);
    duplicate_ = bind(makeButton("CmdCopyCatalog", "שכפול כרטסת", "content_copy"), &DefinitionEditor::duplicateClicked);
    copy_ = bind(makeButton("uctlImportCatalogs", "יבא כרטסות מקובץ", "upload_file"),
                 &DefinitionEditor::copyFromFileClicked);

    auto* frame = new QGroupBox("כרטסות  ");
    auto* rows = new QVBoxLayout(frame);
    rows->addWidget(list_);
    // At their own width, which keeps each icon beside its caption.
    for (const auto& row : {QList<QPushButton*>{new_, duplicate_}, QList<QPushButton*>{copy_}}) {
        auto* buttons = new QHBoxLayout;
        for (QPushButton* button : row)
            buttons->addWidget(button);
        buttons->addStretch();
        rows->addLayout(buttons);
    }
    return frame;
}

QWidget* DefinitionEditor::makeDefaultBox()
{
    auto* box = named<QCheckBox>("chkDefaultInterface", "קבע כממשק ברירת מחדל");
    box->setChecked(defaultImportSource(services_.settings).appTypeNum == appTypeNum_);
    connect(box, &QCheckBox::toggled, this, [this](bool isOn) {
        const QString number = QString::number(isOn ? appTypeNum_ : importSources().front().appTypeNum);
        guarded(prompts_, [&] { services_.settings.setValue("misc", "DefaultInterface", number); });
        if (defaultChanged_)
            defaultChanged_();
    });
    return box;
}

void DefinitionEditor::fillList()
{
    listed_ = getImportDefinitionList(file_, appTypeNum_);
    list_->setRowCount(0);
    // A source without definitions shows an empty list, without even its titles.
    list_->horizontalHeader()->setVisible(!listed_.empty());
    for (const ImportDefinition& each : listed_) {
        addTickRow(*list_, {each.isUsed, each.indSingleUse}, {each.fileName, each.fileDesc, each.account});
        // Only the description, which the column may cut, tells itself under the pointer.
        for (const int column : {int(FileName), int(Account)})
            list_->item(list_->rowCount() - 1, column)->setToolTip({});
    }
    setLaidOutWidths(*list_,
                     {{ImportMark, 400}, {SingleUseMark, 500}, {FileName, 1950}, {Description, 1500}, {Account, 1300}});
    keepTitlesWhole(*list_);
    // On a narrow screen the list scrolls to its accounts, rather than squeezing the definition's fields beside it.
    list_->setMinimumWidth(list_->minimumWidth() - list_->columnWidth(Account));
}

void DefinitionEditor::showDefinition(std::optional<ImportDefinition> definition, bool isNew)
{
    current_ = std::move(definition);
    isNew_ = isNew;
    const ImportDefinition shown = current_.value_or(ImportDefinition());
    fields_->showDefinition(shown, current_ && !isNew);
    dataChanged_ = false;
    for (QWidget* widget : std::as_const(needDefinition_))
        widget->setEnabled(current_.has_value());
    list_->setEnabled(!isNew);
    copy_->setEnabled(!isNew);
    duplicate_->setEnabled(current_ && !isNew);
    new_->setText(isNew ? "בטל כרטסת חדשה" : "כרטסת חדשה");
    new_->setIcon(glyphIcon(isNew ? "close" : "add"));
    selectCurrent();
}

void DefinitionEditor::selectCurrent()
{
    const auto found = std::ranges::find(listed_, current_ ? current_->fileNum : -1, &ImportDefinition::fileNum);
    if (found == listed_.end())
        list_->clearSelection();
    else
        list_->setCurrentCell(int(found - listed_.begin()), std::max(list_->currentColumn(), 0));
}

bool DefinitionEditor::reports(const std::vector<FieldFault>& faults)
{
    for (const FieldFault& fault : faults) {
        prompts_.warn(fault.message);
        if (fault.field)
            fault.field->setFocus();
    }
    return !faults.empty();
}

/// Before another definition is shown. False when the shown one must stay.
bool DefinitionEditor::settleChanges()
{
    return !isChanged() || (!reports(fields_->faults()) && (!prompts_.askYesNo(saveQuestion) || save()));
}

bool DefinitionEditor::save()
{
    if (reports(fields_->faults()) || reports(fields_->singleUseBudgetFault()))
        return false;
    ImportDefinition definition = fields_->read(*current_);
    if (!definition.hasColumnMapping()) {
        prompts_.warn(notMapped);
        return false;
    }
    Savepoint change(file_);
    if (isNew_) {
        // A new definition takes part in the regular import.
        definition.isUsed = true;
        insertImportDefinition(file_, definition);
    } else {
        updateImportDefinition(file_, definition);
    }
    ImportedLines(file_, services_.clock, definition).reapply();
    change.commit();
    changedLedger_ = true;
    mappingSaved_ = false;
    const bool wasNew = isNew_;
    // Told before the list is filled again and the saved row is shown.
    prompts_.inform(wasNew ? "נתונים הוספו" : "נתונים עודכנו");
    fillList();
    showStored(wasNew ? listed_.at(std::min<size_t>(rowBeforeNew_, listed_.size() - 1)).fileNum : definition.fileNum);
    // The row shown after a save stands at the top of the list.
    list_->scrollTo(list_->currentIndex(), QAbstractItemView::PositionAtTop);
    return true;
}

void DefinitionEditor::chooseRow(int row)
{
    if (row < 0 || list_->selectedItems().isEmpty() || (current_ && current_->fileNum == listed_[row].fileNum))
        return;
    showChosen(listed_[row].fileNum);
}

void DefinitionEditor::showChosen(int fileNum)
{
    if (settleChanges())
        showStored(fileNum);
    else
        selectCurrent();
}

void DefinitionEditor::toggleMark(int row, int column)
{
    // The mark is changed and stored first; then, as any click on the list does, the click chooses its row, which
    // asks about the changes of the definition on show, also when that is the row's own.
    ImportDefinition marks = listed_[row];
    const int fileNum = marks.fileNum;
    if (!marks.isUsed || removeLines(marks, Removal::LinesOnly)) {
        marks.indSingleUse = column == SingleUseMark && !marks.indSingleUse;
        marks.isUsed = column == ImportMark && !marks.isUsed;
        updateDefinitionMarks(file_, marks);
        fillList();
        // A save of the definition on show keeps the marks that its row shows now.
        if (current_ && current_->fileNum == fileNum) {
            current_->isUsed = marks.isUsed;
            current_->indSingleUse = marks.indSingleUse;
            fields_->showSingleUse(marks.indSingleUse);
        }
        selectCurrent();
    }
    showChosen(fileNum);
}

/// Asks what becomes of the definition's lines. False when the user drew back.
bool DefinitionEditor::removeLines(const ImportDefinition& definition, Removal removal)
{
    const bool isWhole = removal == Removal::WithDefinition;
    const bool deletes =
        prompts_.askYesNo(isWhole ? ";הגדרות הכרטסת תימחקנה\n? האם את/ה רוצה למחוק גם את הרשומות הרלבנטיות מהפקובה"
                                  : "? האם את/ה רוצה למחוק את הרשומות הרלבנטיות מהפקובה",
                          Answer::No);
    const QString convertQuestion = "רשומות אלו תהפוכנה לרשומות רגילות\n? האם להמשיך";
    if (!deletes && !prompts_.askYesNo(isWhole ? u';' + convertQuestion : convertQuestion, Answer::No)) {
        prompts_.inform(".מחיקה בוטלה");
        return false;
    }
    Savepoint change(file_);
    ImportedLines lines(file_, services_.clock, definition);
    deletes ? lines.remove() : lines.convertToOrdinary();
    if (isWhole)
        deleteImportDefinition(file_, definition);
    change.commit();
    changedLedger_ = true;
    // The definition's own deletion is told with a warning; its lines' alone, and a conversion, as news.
    if (deletes && isWhole)
        prompts_.warn("! הנתונים נמחקו");
    else
        prompts_.inform(deletes ? "! הנתונים נמחקו" : "! הנתונים עודכנו");
    return true;
}

void DefinitionEditor::newClicked()
{
    if (isNew_) {
        mappingSaved_ = false;
        return showDefinition({});
    }
    if (source_->settings().folder.isEmpty())
        return prompts_.warn("חובה להגדיר תיקיית קבצים לפני פתיחת כרטסת");
    if (!settleChanges())
        return;
    mappingSaved_ = false;
    rowBeforeNew_ = std::max(list_->currentRow(), 0);
    showDefinition(ImportDefinition{.appTypeNum = appTypeNum_,
                                    .fileNum = getNextFileNum(file_, appTypeNum_),
                                    .income = {.isImported = true},
                                    .expense = {.isImported = true},
                                    .otherColumns = {{"IndPaymentCondition", 1}}},
                   true);
    fields_->fileNameBox().setFocus();
}

void DefinitionEditor::duplicateClicked()
{
    ImportDefinition copy = *current_;
    copy.fileDesc += u"(%1)"_s.arg(getNextFileNum(file_, appTypeNum_));
    copyImportDefinition(file_, copy, Copy::Duplicate);
    fillList();
    mappingSaved_ = false;
    showDefinition({});
}

void DefinitionEditor::copyFromFileClicked()
{
    if (source_->settings().folder.isEmpty())
        return prompts_.warn("חובה להגדיר תיקיית קבצים לפני יבוא כרטסות");
    const auto copies = copyDefinitionsFromFile(this, services_, file_, appTypeNum_);
    if (!copies)
        return;
    if (!copies->empty())
        fillList();
    // The shown definition is chosen again, also after OK without a choice, which asks about its changes first;
    // without one, the list's first is shown when copies were made.
    if (!current_) {
        if (!copies->empty())
            showStored(listed_.front().fileNum);
        return;
    }
    if (settleChanges())
        showStored(current_->fileNum);
    else
        selectCurrent();
}

void DefinitionEditor::deleteClicked()
{
    // A new definition is asked about as a saved one is, though it has neither a row nor lines yet.
    if (!removeLines(*current_, Removal::WithDefinition))
        return;
    fillList();
    mappingSaved_ = false;
    showDefinition({});
}

void DefinitionEditor::mapClicked()
{
    // A mapping saved before, and not yet with its definition, stays to be asked about when the window is closed
    // without saving.
    ImportDefinition definition = fields_->read(*current_);
    const QString path = source_->settings().workbookPath(definition.fileName);
    if (!QFileInfo(path).isFile())
        return prompts_.warn("הקובץ לא נמצא בתיקיית היבוא");
    if (mapImportColumns(this, services_, path, definition)) {
        current_ = definition;
        mappingSaved_ = true;
    }
}

void DefinitionEditor::browseClicked()
{
    // Whatever is chosen, or nothing.
    dataChanged_ = true;
    const SourceSettings& source = source_->settings();
    const auto path = chooseFileToOpen(
        this, {.title = "קובץ אקסל", .start = source.folder, .filter = "Excel Files (*.xls)", .defaultSuffix = "xls"});
    if (!path)
        return;
    const QString name = QFileInfo(*path).fileName();
    if (!isSameFile(*path, source.workbookPath(name)))
        return prompts_.warn("יש לבחור קבצים רק מהתיקייה שנפתחה ולא מתיקיות אחרות");
    fields_->fileNameBox().setText(name);
}

void DefinitionEditor::reject()
{
    // A folder that was only typed is stored as its box is left.
    setFocus();
    guarded(prompts_, [this] {
        // Fields that cannot be saved do not hold the window open.
        if (isChanged() && !reports(fields_->faults())) {
            if (isNew_ && !current_->hasColumnMapping())
                return prompts_.warn(notMapped);
            if (prompts_.askYesNo(saveQuestion, Answer::Yes, Answer::Yes) && !save())
                return;
        }
        Dialog::reject();
    });
}

} // namespace

bool editImportDefinitions(QWidget* parent, Services services, DataFile& file, const ImportSource& source,
                           const std::function<void()>& defaultChanged)
{
    DefinitionEditor editor(parent, services, file, source, defaultChanged);
    editor.run();
    return editor.changedLedger();
}

} // namespace pekova
