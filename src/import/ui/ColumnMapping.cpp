#include "import/ui/ColumnMapping.h"

#include "core/Amounts.h"
#include "core/Prompts.h"
#include "import/DefinitionStore.h"
#include "import/ui/GridFinder.h"
#include "import/ui/SampleGrid.h"
#include "widgets/Choosers.h"
#include "widgets/Dialog.h"
#include "widgets/Fields.h"
#include "workbook/SheetReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pekova {
namespace {

constexpr int longestConstant = 50;

/// A sample of a workbook beside one list of columns for each field. Whoever opens it adds the fields and the rules,
/// and the controls write straight into the dialog's own copy of the definition.
class ColumnMappingDialog : public Dialog {
public:
    ColumnMappingDialog(QWidget* parent, const QString& name, Services services, ImportDefinition definition);

    ImportDefinition& mapping() { return mapping_; }
    GridFinder& finder() { return *finder_; }
    void addField(const QString& label, QWidget* field) { form_->addRow(label, field); }
    void addColumn(const QString& label, const QString& name, MappedColumn& column, const QList<QWidget*>& beside = {});
    /// A column for which a fixed text may stand in.
    void addColumnOrText(const QString& label, const QString& name, MappedColumn& column, QString& text);
    void addAmounts();
    void addFirstRow(const QString& label);
    QCheckBox* makeFlag(const QString& name, const QString& caption, bool& flag);

    /// Rules are checked in the order in which they were added; the first broken one gives its field the focus.
    void refuseWhen(std::function<bool()> isBroken, const QString& message, const QString& field = {});
    void requireFirstRow();

    void showSample(CellRows rows);
    /// Shows the definition's values again, in place of what the user chose since.
    void showMapping(const ImportDefinition& definition);
    void accept() override;

private:
    struct Rule {
        std::function<bool()> isBroken;
        QString message;
        QString field;
    };

    bool sharesAmountColumn() const;
    int firstRow() const;

    Services services_;
    ImportDefinition mapping_;
    SampleGrid* sample_ = new SampleGrid;
    GridFinder* finder_ = nullptr;
    QFormLayout* form_ = new QFormLayout;
    QLineEdit* firstRow_ = named<QLineEdit>("TxtBeginFromRow");
    QComboBox* negative_ = named<QComboBox>("cmbNegativeVal");
    std::vector<std::pair<QComboBox*, MappedColumn*>> lists_;
    std::vector<std::pair<QCheckBox*, bool*>> flags_;
    std::vector<Rule> rules_;
};

ColumnMappingDialog::ColumnMappingDialog(QWidget* parent, const QString& name, Services services,
                                         ImportDefinition definition)
    : Dialog(parent, name, "מיפוי אקסל"), services_(services), mapping_(std::move(definition))
{
    finder_ = new GridFinder(*sample_, services.prompts, GridFinder::AtTheEnd::Stop);
    connect(sample_, &SampleGrid::findRequested, finder_, [this](const QString& text) {
        finder_->setText(text);
        finder_->find(GridFinder::Next);
    });
    auto* sheet = new QVBoxLayout;
    sheet->addWidget(sample_, 1);
    sheet->addWidget(finder_);
    auto* fields = new QWidget;
    fields->setLayout(form_);
    fields->setMinimumWidth(400);
    form_->setContentsMargins({});
    auto* halves = new QHBoxLayout;
    halves->addWidget(fields);
    halves->addLayout(sheet, 1);
    body()->addWidget(makeLabel("מיפוי קובץ אקסל", "title"));
    body()->addLayout(halves, 1);
    addOk("שמור", "CmdSave");
    addCancel("בטל", "CmdCancel");
    resize(1180, 660);
}

void ColumnMappingDialog::addColumn(const QString& label, const QString& name, MappedColumn& column,
                                    const QList<QWidget*>& beside)
{
    auto* list = named<QComboBox>(name);
    list->setFixedWidth(70);
    lists_.emplace_back(list, &column);
    connect(list, &QComboBox::currentIndexChanged, this, [&column](int index) { column.number = std::max(index, 0); });
    auto* row = new QHBoxLayout;
    row->addWidget(list);
    for (QWidget* widget : beside)
        row->addWidget(widget);
    row->addStretch();
    form_->addRow(label, row);
}

void ColumnMappingDialog::addColumnOrText(const QString& label, const QString& name, MappedColumn& column,
                                          QString& text)
{
    auto* isFixed = named<QCheckBox>("ChkConst" + name, "טקסט קבוע:");
    auto* box = named<QLineEdit>("TxtConst" + name, text);
    box->setMaxLength(longestConstant);
    box->setEnabled(false);
    addColumn(label, "Cmb" + name, column, {isFixed, box});
    connect(box, &QLineEdit::textChanged, this, [&text](const QString& typed) { text = typed; });
    // Checking the box clears the list's choice, and with it the column; a definition shown with both keeps its column
    // until then, as the lists are filled after the box.
    connect(isFixed, &QCheckBox::toggled, this, [box, list = lists_.back().first](bool isOn) {
        box->setEnabled(isOn);
        list->setEnabled(!isOn);
        if (!isOn)
            return box->clear();
        list->setCurrentIndex(0);
    });
    isFixed->setChecked(!text.trimmed().isEmpty());
}

QCheckBox* ColumnMappingDialog::makeFlag(const QString& name, const QString& caption, bool& flag)
{
    auto* box = named<QCheckBox>(name, caption);
    box->setChecked(flag);
    connect(box, &QCheckBox::toggled, this, [&flag](bool isOn) { flag = isOn; });
    flags_.emplace_back(box, &flag);
    return box;
}

void ColumnMappingDialog::addAmounts()
{
    auto* invertIn = makeFlag("ChkInvertIn", "הפוך סימן:", mapping_.income.isInverted);
    auto* invertOut = makeFlag("ChkInvertOut", "הפוך סימן:", mapping_.expense.isInverted);
    addColumn("הכנסה:", "CmbIn", mapping_.income.column, {invertIn});
    addColumn("הוצאה:", "CmbOut", mapping_.expense.column, {invertOut});
    negative_->addItems({"הוצאה", "הכנסה"});
    negative_->setCurrentIndex(mapping_.negativeValField == NegativeValues::AreIncomes ? 1 : 0);
    // The options take turns in room that stays theirs, so that no box of the form moves under the user's next click.
    auto* negativeRow = new QWidget;
    auto* negativeLayout = new QHBoxLayout(negativeRow);
    negativeLayout->setContentsMargins({});
    negativeLayout->addWidget(negative_);
    negativeLayout->addStretch();
    addField("ערך שלילי יכנס לשדה:", negativeRow);
    QWidget* negativeLabel = form_->labelForField(negativeRow);
    for (QWidget* option : std::initializer_list<QWidget*>{negativeLabel, negative_, invertIn, invertOut}) {
        QSizePolicy policy = option->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        option->setSizePolicy(policy);
    }

    const auto showOptions = [=, this] {
        negativeLabel->setVisible(sharesAmountColumn());
        negative_->setVisible(sharesAmountColumn());
        invertIn->setHidden(sharesAmountColumn());
        invertOut->setHidden(sharesAmountColumn());
    };
    for (const auto& [list, column] : std::span(lists_).last(2))
        connect(list, &QComboBox::currentIndexChanged, this, showOptions);
    showOptions();
}

bool ColumnMappingDialog::sharesAmountColumn() const
{
    return mapping_.income.column && mapping_.income.column == mapping_.expense.column;
}

void ColumnMappingDialog::addFirstRow(const QString& label)
{
    firstRow_->setText(QString::number(std::max(mapping_.beginFromRow, 1)));
    firstRow_->setToolTip("קבע איזו שורה תחשב ראשונה");
    firstRow_->setFixedWidth(70);
    firstRow_->setMaxLength(7);
    addField(label, firstRow_);
}

int ColumnMappingDialog::firstRow() const
{
    return int(roundHalfEven(parseAmount(firstRow_->text()).value_or(0)));
}

void ColumnMappingDialog::refuseWhen(std::function<bool()> isBroken, const QString& message, const QString& field)
{
    rules_.push_back({std::move(isBroken), message, field});
}

void ColumnMappingDialog::requireFirstRow()
{
    // Any number above 0 passes, also one that rounds to 0.
    refuseWhen([this] { return parseAmount(firstRow_->text()).value_or(0) <= 0; }, "ערך שגוי בהתחל יבוא משורה",
               firstRow_->objectName());
}

void ColumnMappingDialog::showSample(CellRows rows)
{
    sample_->showRows(std::move(rows));
    QStringList numbers{QString()};
    for (int number = 1; number <= std::min(sample_->model()->columnCount(), MappedColumn::last); ++number)
        numbers << QString::number(number);
    for (const auto& [list, column] : lists_) {
        const int chosen = column->number;
        list->clear();
        list->addItems(numbers);
        list->setCurrentIndex(chosen < numbers.size() ? chosen : 0);
    }
}

void ColumnMappingDialog::showMapping(const ImportDefinition& definition)
{
    mapping_ = definition;
    for (const auto& [box, flag] : flags_)
        box->setChecked(*flag);
    negative_->setCurrentIndex(mapping_.negativeValField == NegativeValues::AreIncomes ? 1 : 0);
    firstRow_->setText(QString::number(std::max(mapping_.beginFromRow, 1)));
}

void ColumnMappingDialog::accept()
{
    for (const Rule& rule : rules_) {
        if (!rule.isBroken())
            continue;
        services_.prompts.warn(rule.message);
        if (!rule.field.isEmpty())
            findChild<QWidget*>(rule.field)->setFocus();
        return;
    }
    using enum NegativeValues;
    const NegativeValues chosen = negative_->currentIndex() == 0 ? AreExpenses : AreIncomes;
    mapping_.negativeValField = sharesAmountColumn() ? chosen : SeparateColumns;
    mapping_.beginFromRow = firstRow();
    Dialog::accept();
}

void addImportFields(ColumnMappingDialog& dialog)
{
    ImportDefinition& mapping = dialog.mapping();
    dialog.addField("שם קובץ:", makeLabel(mapping.fileName, "heading"));
    dialog.addColumn("תאריך:", "CmbDate", mapping.fldDate);
    dialog.addColumnOrText("אסמכתא:", "Confirm", mapping.fldConfirm, mapping.constConfirm);
    dialog.addColumnOrText("פרטים:", "Detail", mapping.fldDetail, mapping.constDetail);
    dialog.addAmounts();
    dialog.addColumn("חשבון:", "CmbAccount", mapping.fldAccount);
    dialog.addColumn("שדה סינון 1:", "CmbFilter1", mapping.filters[0].column);
    dialog.addColumn("תאריך אסמכתא:", "CmbrefDate", mapping.fldRefDate);
    dialog.addColumn("שדה סינון 2:", "CmbFilter2", mapping.filters[1].column);
    dialog.addColumn("הערה:", "cmbComment", mapping.fldComment);
    dialog.addColumn("מזהה יחודי:", "cmbUniqueID", mapping.fldUniqueId);
    dialog.addFirstRow("התחל יבוא משורה:");
}

void addImportRules(ColumnMappingDialog& dialog)
{
    const ImportDefinition& mapping = dialog.mapping();
    const auto lacksBasics = [&mapping] {
        return !mapping.fldDate || (!mapping.income.column && !mapping.expense.column) ||
               (!mapping.fldDetail && mapping.constDetail.isEmpty()) ||
               (!mapping.fldConfirm && mapping.constConfirm.isEmpty());
    };
    dialog.refuseWhen(lacksBasics, "יש למלא את שדות המיפוי חובה : תאריך, אסמכתא, פרטים, הכנסה , הוצאה");
    const auto require = [&](bool isNeeded, const MappedColumn& column, const QString& message, const QString& field) {
        dialog.refuseWhen([isNeeded, &column] { return isNeeded && !column; }, message, field);
    };
    require(mapping.income.isImported, mapping.income.column, "יש למלא את שדה המיפוי הכנסה", "CmbIn");
    require(mapping.expense.isImported, mapping.expense.column, "יש למלא את שדה המיפוי הוצאה", "CmbOut");
    require(!mapping.account.isEmpty(), mapping.fldAccount, "יש למלא את שדה המיפוי חשבון", "CmbAccount");
    require(!mapping.filters[0].value.isEmpty(), mapping.filters[0].column, "יש למלא את שדה המיפוי שדה סינון 1",
            "CmbFilter1");
    require(!mapping.filters[1].value.isEmpty(), mapping.filters[1].column, "יש למלא את שדה המיפוי שדה סינון 2",
            "CmbFilter2");
    dialog.requireFirstRow();
}

void addBankFields(ColumnMappingDialog& dialog)
{
    ImportDefinition& mapping = dialog.mapping();
    dialog.addColumn("תאריך:", "CmbDate", mapping.fldDate);
    dialog.addColumn("אסמכתא:", "CmbConfirm", mapping.fldConfirm);
    dialog.addColumn("פרטים:", "CmbDetail", mapping.fldDetail);
    dialog.addAmounts();
    dialog.addColumn("יתרה:", "CmbAccount", mapping.fldAccount);
    dialog.addFirstRow("התחל משורה:");
    dialog.addField({}, dialog.makeFlag("ChkisDescending", "תאריכים בסדר יורד", mapping.isDescending));
    dialog.addField({},
                    dialog.makeFlag("chkcalculateBalanceFromEnd", "חשב יתרה מהסוף", mapping.calculateBalanceFromEnd));
}

void addBankRules(ColumnMappingDialog& dialog)
{
    const ImportDefinition& mapping = dialog.mapping();
    dialog.refuseWhen([&mapping] { return !QFileInfo(mapping.fileName).isFile(); }, "יש לבחור קובץ");
    dialog.requireFirstRow();
    const auto require = [&](const MappedColumn& column, const QString& message, const QString& field) {
        dialog.refuseWhen([&column] { return !column; }, message, field);
    };
    require(mapping.fldDate, "יש לבחור טור תאריך", "CmbDate");
    require(mapping.income.column, "יש לבחור טור הכנסה", "CmbIn");
    require(mapping.expense.column, "יש לבחור טור הוצאה", "CmbOut");
    require(mapping.fldAccount, "יש לבחור טור יתרה", "CmbAccount");
}

} // namespace

bool mapImportColumns(QWidget* parent, Services services, const QString& workbookPath, ImportDefinition& definition)
{
    ColumnMappingDialog dialog(parent, "frmImport_ExcelMapping", services, definition);
    // Here a search back from a row's first cell begins with that cell; in a bank's mapping, with the row above.
    dialog.finder().searchesBackFromTheFirstCell();
    addImportFields(dialog);
    addImportRules(dialog);
    dialog.showSample(readFirstSheet(workbookPath).rows);
    if (!dialog.run())
        return false;
    definition = dialog.mapping();
    return true;
}

std::optional<ImportDefinition> mapBankColumns(QWidget* parent, Services services, DataFile& file)
{
    ColumnMappingDialog dialog(parent, "frmBankCordinationFromFile", services,
                               loadMappingDefinition(file).value_or(ImportDefinition()));
    ImportDefinition& mapping = dialog.mapping();
    mapping.fileDesc = "מיפוי התאמת בנק אקסל";
    const ImportDefinition stored = mapping;
    auto* pathBox = makePathBox("TxtFileName");
    pathBox->setReadOnly(true);
    dialog.addField("שם קובץ:", pathBox);
    addBankFields(dialog);
    addBankRules(dialog);

    const auto load = [&](const QString& path) {
        if (!QFileInfo(path).isFile())
            return services.prompts.warn("קובץ המיפוי להתאמת בנק לא נמצא, יש לבחור קובץ אחר");
        guarded(services.prompts, [&] {
            CellRows rows = readFirstSheet(path).rows;
            // Another workbook starts again from the stored layout.
            dialog.showMapping(stored);
            dialog.showSample(std::move(rows));
            mapping.fileName = path;
            pathBox->setText(path);
        });
    };
    QObject::connect(addBoxButton(pathBox, "CmdFileBrowse", "folder_open", "בחר קובץ"), &QAction::triggered, [&] {
        const FileChoice choice{.start = mapping.fileName,
                                .filter = "XLS קובצי (*.xls);;XLSX קובצי (*.xlsx);;כל הקבצים (*)",
                                .defaultSuffix = "xls"};
        // No workbook chosen leaves none: saving then asks for one.
        const QString path = chooseFileToOpen(&dialog, choice).value_or(QString());
        if (path.isEmpty()) {
            mapping.fileName.clear();
            pathBox->clear();
        }
        load(path);
    });
    load(mapping.fileName);
    if (!dialog.run())
        return {};
    saveMappingDefinition(file, mapping);
    return mapping;
}

} // namespace pekova
