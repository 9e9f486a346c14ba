#include "classification/ui/AutoPairEditor.h"

#include "classification/DefaultLists.h"
#include "classification/ui/EditorGrid.h"
#include "classification/ui/KindPicker.h"
#include "classification/ui/RulesModel.h"
#include "classification/ui/SourceFile.h"
#include "classification/ui/TypePicker.h"
#include "widgets/Buttons.h"
#include "widgets/Fields.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

namespace pekova {

namespace {

using Method = AutoPairing::Method;

constexpr int longestText = 150;
// 2700 twips, and 600 for a mark.
constexpr int textWidth = 180;
constexpr int markWidth = 40;
constexpr QSize windowSize(820, 560);

} // namespace

AutoPairEditor::AutoPairEditor(QWidget* parent, EditorContext context, const std::optional<AutoPairRule>& newRule)
    : Dialog(parent, u"frmEditAutoPair"_s, u"עריכת שיוכים"_s), context_(std::move(context)),
      prompts_(context_.services.prompts), model_(new RulesModel(this)),
      grid_(new EditorGrid(model_, {textWidth, markWidth, markWidth, textWidth, textWidth}, longestText)),
      isOn_(named<QCheckBox>(u"cbAutoPair"_s, u"מופעל"_s)), field_(new QButtonGroup(this))
{
    addCommands();
    body()->addWidget(grid_, 1);
    addMethodBox();
    addOk(u"אישור"_s, u"cmdOk"_s);
    addCancel();
    resize(windowSize);
    connect(grid_, &EditorGrid::clicked, this, &AutoPairEditor::cellClicked);
    connect(grid_, &EditorGrid::doubleClicked, this, &AutoPairEditor::cellDoubleClicked);
    connect(grid_, &EditorGrid::commandKey, this, &AutoPairEditor::handleKey);

    reload();
    if (newRule)
        showAdded(model_->append(*newRule));
}

void AutoPairEditor::showAdded(int row)
{
    grid_->goTo(row, RulesModel::TextColumn);
    grid_->scrollTo(grid_->currentIndex(), QAbstractItemView::PositionAtTop);
}

void AutoPairEditor::addCommands()
{
    auto* row = new QHBoxLayout;
    const auto add = [&](const QString& name, const QString& caption, const QString& glyph,
                         void (AutoPairEditor::*act)()) {
        QPushButton* button = makeButton(name, caption, glyph);
        connect(button, &QPushButton::clicked, this, [this, act] { guarded(prompts_, [&] { (this->*act)(); }); });
        row->addWidget(button);
    };
    add(u"cmdAdd"_s, u"הוספת שיוך"_s, u"add"_s, &AutoPairEditor::addRule);
    add(u"cmdDel"_s, u"מחיקת שיוך"_s, u"delete"_s, &AutoPairEditor::removeRule);
    row->addStretch();
    add(u"cmdImportAutoPairFromFile"_s, u"יבוא שיוכים  מקובץ"_s, u"folder_open"_s, &AutoPairEditor::importFromFile);
    body()->addLayout(row);
}

void AutoPairEditor::addMethodBox()
{
    field_->addButton(named<QRadioButton>(u"obDetails"_s, u"פרטים"_s), int(Method::Details));
    field_->addButton(named<QRadioButton>(u"obRemarks"_s, u"הערה"_s), int(Method::Comments));
    auto* box = new QGroupBox(u"שיוך אוטומטי סוגים וסיווגים : "_s);
    auto* row = new QHBoxLayout(box);
    row->setSpacing(24);
    row->addWidget(isOn_);
    for (QAbstractButton* option : field_->buttons())
        row->addWidget(option);
    row->addStretch();
    body()->addWidget(box);
}

void AutoPairEditor::reload()
{
    const AutoPairing pairing = AutoPairing::load(context_.file);
    model_->load(Classification::load(context_.file), pairing.rules);
    isOn_->setChecked(pairing.method != Method::Off);
    if (QAbstractButton* chosen = field_->button(int(pairing.chosenField)))
        chosen->setChecked(true);
    grid_->goTo(0, RulesModel::TextColumn);
}

void AutoPairEditor::addRule()
{
    showAdded(model_->append({u"שיוך חדש"_s, Side::Income, {}}));
    grid_->editInPlace();
}

void AutoPairEditor::removeRule()
{
    grid_->setFocus();
    const QModelIndex cell = grid_->currentIndex();
    if (!cell.isValid()) {
        // It has no title of its own.
        prompts_.show({.text = u"Selecet row to delete!!!"_s, .icon = Message::Icon::Warning, .title = u" "_s});
        return;
    }
    model_->remove(cell.row());
    grid_->goTo(cell.row(), cell.column());
}

void AutoPairEditor::cellClicked(const QModelIndex& cell)
{
    const AutoPairRule rule = model_->rule(cell.row());
    if (cell.column() == (rule.side == Side::Income ? RulesModel::ExpenseColumn : RulesModel::IncomeColumn))
        model_->setRule(cell.row(), {rule.fldText, rule.side == Side::Income ? Side::Expense : Side::Income, {}});
    else if (cell.column() == RulesModel::TypeColumn)
        chooseType(cell);
}

void AutoPairEditor::cellDoubleClicked(const QModelIndex& cell)
{
    if (cell.column() == RulesModel::TextColumn)
        grid_->editInPlace();
    else if (cell.column() == RulesModel::KindColumn)
        chooseKind(cell.row());
}

void AutoPairEditor::handleKey(Qt::Key key)
{
    if (key == Qt::Key_Insert)
        addRule();
    else if (key == Qt::Key_Delete)
        removeRule();
}

void AutoPairEditor::chooseKind(int row)
{
    if (resetIfDuplicate(row))
        return;
    const AutoPairRule rule = model_->rule(row);
    const auto kind = pickKind(this, model_->lists(), rule.gives.kind);
    if (!kind)
        return;
    if (kind->side == rule.side)
        model_->chooseKind(row, *kind);
    else if (rule.side == Side::Income)
        prompts_.warn(u"אין אפשרות לבחור סיווג הוצאה לשורת שיוך אוטמוטי של הכנסה"_s);
    else
        prompts_.warn(u"אין אפשרות לבחור סיווג הכנסה לשורת שיוך אוטמוטי של הוצאה"_s);
}

void AutoPairEditor::chooseType(const QModelIndex& cell)
{
    if (resetIfDuplicate(cell.row()))
        return;
    QWidget anchor(grid_->viewport());
    anchor.setGeometry(grid_->visualRect(cell));
    AutoPairRule rule = model_->rule(cell.row());
    const auto choice = pickType(&anchor, prompts_, model_->lists(), rule.side, rule.gives.typeNum.value_or(0));
    if (choice && choice->typeNum != TypeChoice::none) {
        rule.gives.typeNum = choice->typeNum;
        model_->setRule(cell.row(), rule);
    }
}

bool AutoPairEditor::resetIfDuplicate(int row)
{
    if (!model_->isDuplicate(row))
        return false;
    prompts_.warn(u"שיוך אוטומטי זה קיים כבר במערכת , שורה זו תאופס"_s);
    model_->setRule(row, {u""_s, Side::Income, {}});
    return true;
}

bool AutoPairEditor::checkRules()
{
    for (int row = 0; row < model_->rowCount(); ++row) {
        AutoPairRule rule = model_->rule(row);
        const auto fault = findFault(rule);
        if (!fault)
            continue;
        prompts_.warn(fault->message);
        int column = RulesModel::TextColumn;
        if (fault->where == RuleFault::Where::Kind) {
            rule.gives.kind.reset();
            column = RulesModel::KindColumn;
        } else if (fault->where == RuleFault::Where::Type) {
            rule.gives.typeNum.reset();
            column = RulesModel::TypeColumn;
        }
        model_->setRule(row, rule);
        grid_->goTo(row, column);
        grid_->scrollTo(grid_->currentIndex(), QAbstractItemView::PositionAtTop);
        return false;
    }
    return true;
}

void AutoPairEditor::save()
{
    const Method field = field_->checkedButton() ? Method(field_->checkedId()) : Method::Off;
    const bool lacksField = isOn_->isChecked() && field == Method::Off;
    if (lacksField)
        prompts_.warn(u"יש לבחור לפי מה יש לבצע את השיוך האוטומטי"_s);

    Savepoint change(context_.file);
    saveAutoPairRules(context_.file, model_->rules());
    if (!lacksField)
        saveAutoPairMethod(context_.file, field, isOn_->isChecked());
    applyAutoPairs(context_.file);
    change.commit();
}

void AutoPairEditor::accept()
{
    if (!checkRules() || !guarded(prompts_, [this] { save(); }))
        return;
    Dialog::accept();
    guarded(prompts_, context_.refreshLedger);
}

void AutoPairEditor::importFromFile()
{
    const auto source =
        openSourceFile(this, context_.services, u"האם אתה בטוח שברצונך לייבא את השיוכים מתוך הקובץ הנבחר?"_s);
    if (!source || !importAutoPairRules(context_.file, source->file(), prompts_))
        return;
    reload();
    context_.refreshLedger();
}

} // namespace pekova
