#include "import/ui/SidePanel.h"

#include "classification/Classification.h"
#include "classification/StoredColour.h"
#include "classification/ui/KindBox.h"
#include "widgets/Buttons.h"
#include "widgets/Choosers.h"
#include "widgets/Fields.h"
#include "widgets/Icons.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>

namespace pekova {
namespace {

constexpr int longestSummaryDetail = 50;

QString storedKind(const KindBox& box)
{
    return box.kind() ? box.kind()->stored() : box.text();
}

} // namespace

SidePanel::SidePanel(Side side, const Classification& lists) : side_(side)
{
    const QString end = bySide("In", "Out");
    isImported_ = named<QCheckBox>("Chk" + end, bySide("הכנסות", "הוצאות"));
    kind_ = new KindBox("TxtKind" + end, lists, {});
    type_ = named<QComboBox>("CmbTypeNum" + end);
    colourButton_ = makeButton("txtColor" + end, {});
    byDate_ = named<QCheckBox>("ChkGroup" + end, bySide("סיכום הכנסות יומי", "סיכום הוצאות יומי"));
    summaryDetail_ = named<QLineEdit>("TxtDetail" + end);
    // The expenses' summary detail is stored cut to its length; the incomes' whole.
    if (side == Side::Expense)
        summaryDetail_->setMaxLength(longestSummaryDetail);
    byDetail_ =
        named<QCheckBox>("ChkDetail" + end, bySide("סיכום הכנסות יומי לפי פירוט", "סיכום הוצאות יומי לפי פירוט"));
    budgetKind_ = new KindBox("TxtTzefiKind" + end, lists, {});
    fillTypes(lists);

    // One field to a row, so that the two panels side by side fit a screen of 1024 by 768.
    auto* form = new QFormLayout(this);
    form->setVerticalSpacing(4);
    form->addRow(isImported_);
    form->addRow("סיווג:", kind_);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(colourButton_);
    colourRow->addStretch();
    form->addRow("הדגשה:", colourRow);
    form->addRow("סוג:", type_);
    form->addRow(makeLabel("יבוא תנועות בסיכום יומי:", "muted"));
    form->addRow(byDate_);
    form->addRow(byDetail_);
    form->addRow("טקסט בעמודת פירוט:", summaryDetail_);
    form->addRow("סיווג שורת תקציב:", budgetKind_);

    for (QCheckBox* box : {isImported_, byDate_, byDetail_})
        connect(box, &QCheckBox::toggled, this, &SidePanel::enableFields);
    // The budget kind follows the last step: ticking the side, by hand or by the definition's type, opens it when the
    // side has a kind, leaving the side's kind opens it as budgets are reduced, and the budget box opens or closes it
    // (openBudgetKind).
    connect(isImported_, &QCheckBox::toggled, this,
            [this](bool isOn) { budgetKind_->setEnabled(isOn && !kind_->text().isEmpty()); });
    connect(kind_, &KindBox::left, this, [this] { budgetKind_->setEnabled(reducesBudgets_); });
    // A kind picked into an empty box comes with the first type.
    connect(kind_, &KindBox::aboutToPick, this, [this] { wasKindEmpty_ = kind_->text().trimmed().isEmpty(); });
    connect(kind_, &KindBox::picked, this, [this] {
        if (wasKindEmpty_)
            type_->setCurrentIndex(0);
    });
    // The highlight changes only through the colour dialog, which a double click opens; keys do nothing here.
    colourButton_->installEventFilter(this);
}

void SidePanel::fillTypes(const Classification& lists)
{
    for (const TypeRecord& type : lists.types) {
        if (const TypeCategory* category = lists.findCategory(type.categoryNum); category && type.side == side_)
            type_->addItem(category->name + " - " + type.name, type.num);
    }
    type_->model()->sort(0);
    type_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The box keeps to the panel, but its list opens as wide as its longest name, which it shows whole.
    QAbstractItemView* list = type_->view();
    list->setTextElideMode(Qt::ElideNone);
    list->setMinimumWidth(list->sizeHintForColumn(0) + list->verticalScrollBar()->sizeHint().width() +
                          2 * list->frameWidth());
}

bool SidePanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != colourButton_)
        return QGroupBox::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        if (const auto chosen = chooseColour(this, fromStoredColour(colour_))) {
            setColour(toStoredColour(*chosen));
            emit colourChosen();
        }
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key != Qt::Key_Tab && key != Qt::Key_Backtab;
    }
    default:
        return false;
    }
}

void SidePanel::setColour(int colour)
{
    colour_ = colour;
    const auto shown = fromStoredColour(colour_);
    colourButton_->setText(shown ? "דוגמא" : "ללא");
    // The sample is written in its colour; no highlight in black.
    colourButton_->setStyleSheet(u"QPushButton:enabled { color: %1; }"_s.arg(shown.value_or(Qt::black).name()));
    colourButton_->setIcon(shown ? glyphIcon("lens", *shown) : glyphIcon("palette"));
}

void SidePanel::enableFields()
{
    const bool isOn = isImported_->isChecked();
    for (QWidget* field : std::initializer_list<QWidget*>{kind_, type_, colourButton_})
        field->setEnabled(isOn);
    // Either summary, when checked, closes the other, also when a stored definition checks both.
    byDate_->setEnabled(!byDetail_->isChecked());
    byDetail_->setEnabled(!byDate_->isChecked());
    summaryDetail_->setEnabled(byDate_->isChecked());
}

void SidePanel::openBudgetKind(bool isOpen)
{
    budgetKind_->setEnabled(isOpen);
}

void SidePanel::showSide(const ImportSide& side, bool isChosen)
{
    isImported_->setChecked(side.isImported);
    kind_->setText(side.kind);
    type_->setCurrentIndex(type_->findData(side.typeNum));
    if (type_->currentIndex() < 0 && isChosen)
        type_->setCurrentIndex(0);
    // A definition reads 0 as no highlight too; black chosen here shows its sample and is stored as 0.
    setColour(side.color > 0 ? side.color : noColour);
    byDate_->setChecked(side.groupsByDate);
    byDetail_->setChecked(side.groupsByDetail);
    summaryDetail_->setText(side.summaryDetail);
    budgetKind_->setText(side.tzefiKind);
    enableFields();
    budgetKind_->setEnabled(side.isImported);
}

void SidePanel::readInto(ImportSide& side) const
{
    side.isImported = isImported_->isChecked();
    side.kind = storedKind(*kind_);
    side.typeNum = type_->currentIndex() < 0 ? -1 : type_->currentData().toInt();
    side.color = colour_;
    side.groupsByDate = byDate_->isChecked();
    side.groupsByDetail = byDetail_->isChecked();
    side.summaryDetail = summaryDetail_->text();
    side.tzefiKind = storedKind(*budgetKind_);
}

std::optional<FieldFault> SidePanel::faultOf(KindBox& box, const QString& whenEmpty) const
{
    if (!isImported_->isChecked())
        return {};
    if (box.text().trimmed().isEmpty())
        return FieldFault{whenEmpty, &box};
    // By the sign that it begins with, a kind of the file or not.
    if (storedKind(box).startsWith(bySide("-", "+")))
        return FieldFault{bySide("סיווג שלילי אינו יכול להשתייך להכנסה", "סיווג חיובי אינו יכול להשתייך להוצאה"), &box};
    if (!box.kind())
        return FieldFault{"הערך בסיווג אינו תואם את הרשימה", &box};
    return {};
}

std::optional<FieldFault> SidePanel::kindFault() const
{
    return faultOf(*kind_, bySide("חובה להזין סיווג הכנסה", "חובה להזין סיווג הוצאה"));
}

std::optional<FieldFault> SidePanel::typeFault() const
{
    if (!isImported_->isChecked() || type_->currentIndex() >= 0)
        return {};
    return FieldFault{bySide("חובה להזין סוג הכנסה", "חובה להזין סוג הוצאה"), type_};
}

std::optional<FieldFault> SidePanel::budgetKindFault() const
{
    if (!reducesBudgets_)
        return {};
    return faultOf(*budgetKind_, bySide("חובה להזין סיווג הכנסה לשורת תקציב", "חובה להזין סיווג הוצאה לשורת תקציב"));
}

} // namespace pekova
