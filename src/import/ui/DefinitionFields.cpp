#include "import/ui/DefinitionFields.h"

#include "widgets/Fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace pekova {
namespace {

constexpr int longestFileName = 150;

QHBoxLayout* rowOf(const QList<QWidget*>& widgets)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins({});
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    return row;
}

} // namespace

DefinitionFields::DefinitionFields(Classification lists) : lists_(std::move(lists))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(4);
    column->addLayout(makeIdentityFields());
    income_ = new SidePanel(Side::Income, lists_);
    expense_ = new SidePanel(Side::Expense, lists_);
    column->addLayout(rowOf({income_, expense_}));
    column->addLayout(makeOptions());
    connect(cardType_, &QComboBox::currentIndexChanged, this, &DefinitionFields::cardTypeChosen);
    cardTypeChosen();

    for (const QCheckBox* box : findChildren<QCheckBox*>())
        connect(box, &QCheckBox::toggled, this, &DefinitionFields::edited);
    for (const QLineEdit* box : findChildren<QLineEdit*>())
        connect(box, &QLineEdit::textChanged, this, &DefinitionFields::edited);
    for (const QComboBox* list : findChildren<QComboBox*>())
        connect(list, &QComboBox::currentIndexChanged, this, &DefinitionFields::edited);
    for (const SidePanel* side : {income_, expense_})
        connect(side, &SidePanel::colourChosen, this, &DefinitionFields::edited);
    for (const FilterValueBox* box : filterValues_)
        connect(box, &FilterValueBox::textChanged, this, &DefinitionFields::edited);
}

QLayout* DefinitionFields::makeIdentityFields()
{
    fileName_ = makePathBox("TxtFileName");
    fileName_->setMaxLength(longestFileName);
    fileDesc_ = named<QLineEdit>("TxtFileDesc");
    account_ = named<QLineEdit>("TxtAccount");
    account_->setPlaceholderText("אם ריק מייבא את כל החשבונות שבקובץ");
    singleUse_ = named<QCheckBox>("chkSingleUse", "י&בוא חד פעמי:");
    cardType_ = named<QComboBox>("CmbTypeNum");
    cardType_->addItem("קופה/בנק", int(CardType::CashOrBank));
    cardType_->addItem("ספקים", int(CardType::Suppliers));
    cardType_->addItem("לקוחות", int(CardType::Customers));
    paymentDays_ = named<QLineEdit>("TxtPaymentDays");
    // Any whole number that a stored definition can hold.
    paymentDays_->setValidator(
        new QIntValidator(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), paymentDays_));
    paymentDays_->setMaximumWidth(paymentDays_->fontMetrics().horizontalAdvance(u"00000"_s) + 12);
    paymentRow_ = new QWidget;
    paymentRow_->setLayout(rowOf({makeLabel("יבא:"), paymentDays_, makeLabel("ימים לפני שורת איפוס")}));
    QHBoxLayout* typeRow = rowOf({cardType_, paymentRow_});
    typeRow->addStretch();
    typeRow->addWidget(singleUse_);

    auto* form = new QFormLayout;
    form->setVerticalSpacing(4);
    form->addRow("שם קובץ:", rowOf({fileName_, makeLabel("תיאור כרטסת:"), fileDesc_}));
    form->addRow("סוג כרטסת:", typeRow);
    form->addRow("חשבון:", account_);
    for (int index = 0; index < std::ssize(filterTypes_); ++index) {
        const QString number = QString::number(index + 1);
        filterValues_[index] = new FilterValueBox("TxtFilterValue" + number, this);
        filterValues_[index]->edit().setToolTip("לכמה ערכי סינון יש להפריד בנקודה פסיק");
        filterTypes_[index] = named<QComboBox>("CmbFilterType" + number);
        // In the order of FilterType, after None, which selects nothing.
        filterTypes_[index]->addItems({"שווה", "שונה", "מכיל", "לא מכיל", "ריק", "לא ריק"});
        form->addRow(u"שדה סינון %1:"_s.arg(number),
                     rowOf({filterValues_[index], makeLabel("סוג סינון:"), filterTypes_[index]}));
    }
    // The first grows over the second.
    filterValues_[0]->setCovered(filterValues_[1]);
    return form;
}

QLayout* DefinitionFields::makeOptions()
{
    newOnly_ = named<QCheckBox>("ChkNewOnly", "האם ליבא תנועות עם אסמכתאות חדשות / מזהה יחודי בלבד?");
    newAmount_ = named<QCheckBox>("chkUpdateAmount", "עדכן סכומים");
    newDate_ = named<QCheckBox>("chkUpdateDate", "עדכן תאריכים");
    reducesBudgets_ = named<QCheckBox>("ChkTzefi", "האם להוריד את שורות היבוא משורות התקציב בפקובה?");
    movesOn_ = named<QCheckBox>("ChkTzefiMoveWhenBudgetEnds", "עבור לשורת התקציב הבאה במידה ותקציב השורה הסתיים");
    for (const auto& [main, dependent] :
         {std::pair(newOnly_, newAmount_), std::pair(newOnly_, newDate_), std::pair(reducesBudgets_, movesOn_)}) {
        dependent->setEnabled(false);
        connect(main, &QCheckBox::toggled, dependent, &QWidget::setEnabled);
    }
    connect(reducesBudgets_, &QCheckBox::toggled, this, [this](bool isOn) {
        income_->setReducesBudgets(isOn);
        expense_->setReducesBudgets(isOn);
        movesOn_->setChecked(isOn && movesOn_->isChecked());
    });
    connect(reducesBudgets_, &QCheckBox::clicked, this, [this](bool isOn) {
        income_->openBudgetKind(isOn);
        expense_->openBudgetKind(isOn);
    });
    // Each question on a line of its own, what it allows after it, so that the fields and the list of definitions
    // fit a screen of 1024 by 768 side by side.
    auto* column = new QVBoxLayout;
    column->addWidget(newOnly_);
    QHBoxLayout* updates = rowOf({newAmount_, newDate_});
    updates->addStretch();
    column->addLayout(updates);
    column->addWidget(reducesBudgets_);
    column->addWidget(movesOn_);
    return column;
}

void DefinitionFields::cardTypeChosen()
{
    const auto type = CardType(cardType_->currentData().toInt());
    income_->importBox().setChecked(type != CardType::Suppliers);
    expense_->importBox().setChecked(type != CardType::Customers);
    paymentRow_->setVisible(type != CardType::CashOrBank);
}

void DefinitionFields::showDefinition(const ImportDefinition& definition, bool isChosen)
{
    fileName_->setText(definition.fileName);
    fileDesc_->setText(definition.fileDesc);
    account_->setText(definition.account);
    cardType_->setCurrentIndex(std::max(cardType_->findData(int(definition.cardType)), 0));
    // A definition that never had its days shows the 0 that a save stores, which is not the review's every day.
    paymentDays_->setText(QString::number(definition.paymentDays.value_or(0)));
    for (size_t index = 0; index < filterTypes_.size(); ++index) {
        filterTypes_[index]->setCurrentIndex(int(definition.filters[index].type) - 1);
        filterValues_[index]->setText(definition.filters[index].value);
    }
    singleUse_->setChecked(definition.indSingleUse);
    newOnly_->setChecked(definition.indNewOnly);
    newAmount_->setChecked(definition.indNewAmount);
    newDate_->setChecked(definition.indNewDate);
    reducesBudgets_->setChecked(definition.indTzefi);
    movesOn_->setChecked(definition.indTzefiMoveWhenBudgetEnds);
    income_->showSide(definition.income, isChosen);
    expense_->showSide(definition.expense, isChosen);
}

void DefinitionFields::showSingleUse(bool isSingleUse)
{
    const QSignalBlocker quiet(singleUse_);
    singleUse_->setChecked(isSingleUse);
}

ImportDefinition DefinitionFields::read(ImportDefinition definition) const
{
    definition.fileName = fileName_->text().trimmed();
    definition.fileDesc = fileDesc_->text();
    definition.account = account_->text();
    definition.cardType = CardType(cardType_->currentData().toInt());
    // Read as a number, as an empty box is 0.
    definition.paymentDays = paymentDays_->text().toInt();
    for (size_t index = 0; index < filterTypes_.size(); ++index) {
        definition.filters[index].type = FilterType(filterTypes_[index]->currentIndex() + 1);
        definition.filters[index].value = filterValues_[index]->text();
    }
    definition.indSingleUse = singleUse_->isChecked();
    definition.indNewOnly = newOnly_->isChecked();
    definition.indNewAmount = newAmount_->isChecked();
    definition.indNewDate = newDate_->isChecked();
    definition.indTzefi = reducesBudgets_->isChecked();
    definition.indTzefiMoveWhenBudgetEnds = movesOn_->isChecked();
    income_->readInto(definition.income);
    expense_->readInto(definition.expense);
    return definition;
}

std::optional<FieldFault> DefinitionFields::identityFault() const
{
    const QString name = fileName_->text().trimmed().toLower();
    if (name.isEmpty())
        return FieldFault{"חובה להזין שם כרטסת", fileName_};
    if (fileDesc_->text().trimmed().isEmpty())
        return FieldFault{"חובה להזין תיאור כרטסת", fileDesc_};
    if (!name.endsWith(u".xls") && !name.endsWith(u".xlsx"))
        return FieldFault{"שם כרטסת חייב להסתיים ב .xls", fileName_};
    return {};
}

std::optional<FieldFault> DefinitionFields::sidesFault() const
{
    const bool importsIncomes = income_->importBox().isChecked();
    if (!importsIncomes && !expense_->importBox().isChecked())
        return FieldFault{"יש לסמן הכנסות/הוצאות", &income_->importBox()};
    // One budget kind is enough.
    for (const auto& fault : {income_->kindFault(), expense_->kindFault(), income_->typeFault(), expense_->typeFault(),
                              (importsIncomes ? income_ : expense_)->budgetKindFault()}) {
        if (fault)
            return fault;
    }
    return {};
}

std::vector<FieldFault> DefinitionFields::faults() const
{
    if (const auto fault = identityFault())
        return {*fault};
    if (const auto fault = sidesFault())
        return {*fault};
    std::vector<FieldFault> found;
    if (newOnly_->isChecked() && singleUse_->isChecked())
        found.push_back({"לא ניתן לסמן יבוא חדשים בלבד כאשר מסומן יבוא חד פעמי"});
    for (size_t index = 0; index < filterTypes_.size(); ++index) {
        if (filterTypes_[index]->currentIndex() < 0 && !filterValues_[index]->text().trimmed().isEmpty()) {
            found.push_back({"חובה להזין סוג סינון", filterTypes_[index]});
            break;
        }
    }
    return found;
}

std::optional<FieldFault> DefinitionFields::singleUseBudgetFault() const
{
    if (singleUse_->isChecked() && reducesBudgets_->isChecked())
        return FieldFault{"יבוא חד פעמי אינו יכול להיות עם הורדה משורות תקציב", reducesBudgets_};
    return {};
}

} // namespace pekova
