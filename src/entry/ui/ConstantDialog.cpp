#include "entry/ui/ConstantDialog.h"

#include "classification/StoredColour.h"
#include "core/Amounts.h"
#include "entry/NewLines.h"
#include "entry/ui/BudgetOptions.h"
#include "widgets/Buttons.h"
#include "widgets/Choosers.h"
#include "widgets/Fields.h"
#include "widgets/Theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>

namespace pekova {
namespace {

/// More than a daily series of a hundred years is a slip of the finger.
constexpr int largestCount = 36600;
constexpr int lastStorableYear = 9999;

QGridLayout* makeCardGrid()
{
    auto* card = new QFrame;
    theme::setLook(card, "card");
    auto* grid = new QGridLayout(card);
    grid->setHorizontalSpacing(12);
    for (const int captions : {0, 2})
        grid->setColumnMinimumWidth(captions, 100);
    for (const int fields : {1, 3}) {
        grid->setColumnMinimumWidth(fields, 200);
        grid->setColumnStretch(fields, 1);
    }
    return grid;
}

void addField(QGridLayout* grid, int row, int column, const QString& caption, QWidget* field, int span = 1)
{
    grid->addWidget(makeLabel(caption), row, column);
    grid->addWidget(field, row, column + 1, 1, span);
}

bool isPaymentNumber(const QString& comment)
{
    const QStringList words = comment.split(u' ');
    return words.size() == 4 && parseAmount(words[1]) && parseAmount(words[3]);
}

void showColour(QPushButton* button, int stored)
{
    const auto colour = fromStoredColour(stored);
    button->setText(colour ? QString() : u"ללא"_s);
    button->setStyleSheet(colour ? u"background: "_s + colour->name() : QString());
}

} // namespace

ConstantDialog::ConstantDialog(QWidget* parent, Services services, Classification lists, bool typeWithCategory,
                               Mode mode, const Constant& loaded, Actions actions)
    : Dialog(parent, u"frmConstantTransactions"_s, u"פעולות קבועות"_s), services_(services), lists_(std::move(lists)),
      mode_(mode), loaded_(loaded), actions_(std::move(actions)), sequence_(this, services.prompts),
      fields_(services, sequence_, lists_,
              {.dateName = u"txtFromDate"_s,
               .refDateName = u"txtRefDate"_s,
               .typeWithCategory = typeWithCategory,
               .amountFillsKind = false,
               .datesFocusShortYear = true}),
      byDate_(named<QRadioButton>(u"obToDate"_s, u"עד תאריך:"_s)),
      byCount_(named<QRadioButton>(u"obNumOfTransactions"_s, u"מס' פעולות:"_s)),
      toDate_(makeEntryDateBox(services, u"txtToDate"_s, false, true)),
      count_(named<QLineEdit>(u"txtNumOfTransactions"_s)), step_(named<QComboBox>(u"txtJump"_s)),
      endOfMonth_(named<QCheckBox>(u"chkEndOfMonth"_s, u"סוף חודש"_s)),
      confirmIncrementing_(named<QCheckBox>(u"chkIsConfirmIncrementing"_s, u"סדרה עולה"_s)),
      commentIncrementing_(named<QCheckBox>(u"chkIsCommentIncrementing"_s, u"הצג מספר תשלום"_s)),
      saveInDB_(named<QCheckBox>(u"chkSaveInDB"_s, u"לשמור במאגר:"_s)), budget_(new BudgetOptions(loaded.line)),
      foreButton_(makeButton(u"cmdForeColor"_s, {})), backButton_(makeButton(u"cmdBackColor"_s, {})),
      foreColour_(loaded.line.ownForeColor), backColour_(loaded.line.ownBackColor)
{
    QLabel* title = makeLabel(header(), "title");
    title->setObjectName(u"lblHeader"_s);
    for (QWidget* part : {static_cast<QWidget*>(title), makeScheduleCard(), makeLineCard(), makeOptionsCard()})
        body()->addWidget(part);
    if (mode == Mode::Edit) {
        connect(addSideButton(u"cmdDelete"_s, u"מחק"_s, u"delete"_s), &QPushButton::clicked, this, [this] {
            if (actions_.remove())
                Dialog::accept();
        });
    }
    addOkCancel();
    fillSequence();
    showLoaded();

    connect(byCount_, &QRadioButton::toggled, this, &ConstantDialog::showEndChoice);
    connect(commentIncrementing_, &QCheckBox::clicked, this, &ConstantDialog::numberPayments);
    connect(budget_, &BudgetOptions::budgetToggled, this, &ConstantDialog::followBudgetStatus);
    // Enter there goes on to the budget box, as in the fields above, rather than storing the transaction unawares.
    for (const QKeySequence& enter : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::KeypadModifier | Qt::Key_Enter)})
        new QShortcut(enter, saveInDB_, budget_, qOverload<>(&QWidget::setFocus), Qt::WidgetShortcut);
    fields_.kind->setFocus();
}

QString ConstantDialog::header() const
{
    if (mode_ == Mode::AddFromLine)
        return u"הוספת פעולה קבועה משורה בפקובה"_s;
    return mode_ == Mode::Add ? u"הוספה"_s : u"עריכה"_s;
}

QWidget* ConstantDialog::makeScheduleCard()
{
    QGridLayout* grid = makeCardGrid();
    addField(grid, 0, 0, u"סיווג:"_s, fields_.kind);
    addField(grid, 0, 2, u"מתאריך:"_s, fields_.date);
    grid->addWidget(byDate_, 1, 0);
    grid->addWidget(toDate_, 1, 1);
    grid->addWidget(byCount_, 1, 2);
    grid->addWidget(count_, 1, 3);
    addField(grid, 2, 0, u"בקפיצות:"_s, step_);
    grid->addWidget(endOfMonth_, 2, 2, 1, 2);
    step_->addItems(stepNames());
    // The step may be typed as it stands, or taken from the list.
    step_->setEditable(true);
    step_->setInsertPolicy(QComboBox::NoInsert);
    step_->setCompleter(nullptr);
    return grid->parentWidget();
}

QWidget* ConstantDialog::makeLineCard()
{
    QGridLayout* grid = makeCardGrid();
    addField(grid, 0, 0, u"אסמכתא:"_s, fields_.confirm);
    grid->addWidget(confirmIncrementing_, 0, 2, 1, 2);
    addField(grid, 1, 0, u"פרטים:"_s, fields_.details, 3);
    addField(grid, 2, 0, u"הכנסה:"_s, fields_.in);
    addField(grid, 2, 2, u"הוצאה:"_s, fields_.out);
    addField(grid, 3, 0, u"סוג:"_s, fields_.type);
    addField(grid, 3, 2, u"ת. אסמכתא:"_s, fields_.refDate);
    addField(grid, 4, 0, u"הערה:"_s, fields_.comment);
    grid->addWidget(commentIncrementing_, 4, 2, 1, 2);
    return grid->parentWidget();
}

QWidget* ConstantDialog::makeOptionsCard()
{
    QPushButton* clear = makeButton(u"cmdClearColors"_s, u"איפוס"_s);
    auto* card = new QFrame;
    theme::setLook(card, "card");
    auto* grid = new QGridLayout(card);
    grid->addWidget(saveInDB_, 0, 0);
    grid->addWidget(budget_, 1, 0, 2, 1);
    grid->setColumnStretch(0, 1);
    grid->addWidget(makeLabel(u"צבעים ידניים:"_s, "muted"), 0, 1, 1, 3);
    addField(grid, 1, 1, u"טקסט:"_s, foreButton_);
    addField(grid, 2, 1, u"רקע:"_s, backButton_);
    grid->addWidget(clear, 2, 3);

    connect(foreButton_, &QPushButton::clicked, this, [this] { chooseOwnColour(foreColour_, Qt::black); });
    connect(backButton_, &QPushButton::clicked, this, [this] { chooseOwnColour(backColour_, Qt::white); });
    connect(clear, &QPushButton::clicked, this, [this] {
        foreColour_ = backColour_ = Line::noColour;
        showColours();
    });
    return card;
}

void ConstantDialog::fillSequence()
{
    const auto addDate = [this](DateBox* box, const QString& message) {
        sequence_.add(box, [=, this] { return fields_.checkDate(box, message); });
    };
    const auto addText = [this](QLineEdit* box) { sequence_.add(box, [box] { return LineFields::tidyText(box); }); };
    sequence_.add(fields_.kind, [this] { return fields_.checkKind(); });
    addDate(fields_.date, u"תאריך ההתחלה אינו חוקי"_s);
    addDate(toDate_, u"תאריך הסיום אינו חוקי"_s);
    sequence_.add(count_, [this] { return checkCount(); });
    sequence_.add(step_, [this] { return checkStep(); });
    addText(fields_.confirm);
    addText(fields_.details);
    sequence_.add(fields_.in, [this] { return checkAmount(Side::Income); });
    sequence_.add(fields_.out, [this] { return checkAmount(Side::Expense); });
    sequence_.add(fields_.type);
    addDate(fields_.refDate, u"תאריך האסמכתא אינו חוקי"_s);
    addText(fields_.comment);
    sequence_.setWraps(true);

    // Installed after the sequence's, so that it sees Enter first.
    step_->installEventFilter(this);
    connect(step_->lineEdit(), &QLineEdit::textEdited, this, [this] { isStepTyped_ = true; });
    connect(step_, &QComboBox::activated, this, [this] {
        // Once the list has closed and given the focus back.
        if (std::exchange(isStepListOpen_, false))
            QTimer::singleShot(0, this, [this] { sequence_.leaveBy(step_, Qt::Key_Tab); });
    });
}

bool ConstantDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == step_ && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        isStepTyped_ = isStepListOpen_ = false;
    if (watched == step_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !isStepTyped_ && step_->isEnabled()) {
            isStepListOpen_ = true;
            step_->showPopup();
            return true;
        }
    }
    return Dialog::eventFilter(watched, event);
}

void ConstantDialog::showLoaded()
{
    if (mode_ != Mode::Add)
        fields_.show(loaded_.line);
    // A stored transaction shows its reference as it is kept, a lone blank too; only a line's blank is emptied.
    if (mode_ == Mode::Edit)
        fields_.confirm->setText(loaded_.line.confirm);
    byDate_->setChecked(true);
    count_->setEnabled(false);
    toDate_->setDate(loaded_.toDate);
    step_->setCurrentIndex(step_->findText(loaded_.steps));
    acceptedStep_ = step_->currentText();
    endOfMonth_->setChecked(loaded_.isEndOfMonth);
    confirmIncrementing_->setChecked(loaded_.isConfirmIncrementing);
    followBudgetStatus(loaded_.line.isBudget);
    commentIncrementing_->setChecked(loaded_.isCommentIncrementing);
    saveInDB_->setChecked(true);
    showColours();
}

void ConstantDialog::showEndChoice()
{
    QLineEdit* chosen = byCount_->isChecked() ? count_ : toDate_;
    QLineEdit* other = byCount_->isChecked() ? toDate_ : count_;
    other->clear();
    chosen->setEnabled(true);
    chosen->setFocus();
    other->setEnabled(false);
}

void ConstantDialog::numberPayments(bool isOn)
{
    const QString count = count_->text().trimmed();
    if (isOn && count.isEmpty()) {
        services_.prompts.warn(u"יש למלא מספר פעולות"_s);
        commentIncrementing_->setChecked(false);
    }
    fields_.comment->setText(commentIncrementing_->isChecked() ? u"תשלום 1 מתוך "_s + count : QString());
}

/// The lines of a budget that stays one are changed in place, so the dates that they stand on may not move.
void ConstantDialog::followBudgetStatus(bool isBudget)
{
    if (!isBudget)
        budget_->clearReduction();
    const bool isLocked = isBudget && loaded_.line.isBudget;
    if (isLocked) {
        fields_.date->setDate(loaded_.line.date);
        step_->setCurrentIndex(step_->findText(loaded_.steps));
        acceptedStep_ = step_->currentText();
        confirmIncrementing_->setChecked(false);
        commentIncrementing_->setChecked(false);
    }
    for (QWidget* field : std::initializer_list<QWidget*>{fields_.date, step_, confirmIncrementing_})
        field->setEnabled(!isLocked);
}

void ConstantDialog::chooseOwnColour(int& colour, QColor usual)
{
    if (const auto chosen = chooseColour(this, fromStoredColour(colour).value_or(usual))) {
        colour = toStoredColour(*chosen);
        showColours();
        focusNextChild();
    }
}

void ConstantDialog::showColours()
{
    showColour(foreButton_, foreColour_);
    showColour(backButton_, backColour_);
}

bool ConstantDialog::checkCount()
{
    bool isNumber = false;
    const int count = count_->text().toInt(&isNumber);
    const bool isValid = count_->text().trimmed().isEmpty() || (isNumber && count >= 0 && count <= largestCount);
    if (count == 0)
        count_->clear();
    return isValid || sequence_.refuse(count_, u"מספר הפעולות אינו חוקי"_s);
}

bool ConstantDialog::checkStep()
{
    const QString text = step_->currentText();
    if (text.trimmed().isEmpty() || text == acceptedStep_)
        return true;
    if (stepNames().contains(text)) {
        acceptedStep_ = text;
        return true;
    }
    if (!std::exchange(wasStepWarned_, !wasStepWarned_))
        services_.prompts.warn(u"גודל הקפיצה שמילאת אינו חוקי"_s);
    return false;
}

/// Only a new transaction chooses its side.
bool ConstantDialog::checkAmount(Side side)
{
    AmountBox* box = fields_.amountBox(side);
    const Line& loaded = loaded_.line;
    const auto typed = box->isBlank() ? 0 : box->amount();
    if (mode_ == Mode::Add || !typed)
        return fields_.checkAmount(side);
    const bool wasExpense = loaded.out != 0;
    const bool turns = side == Side::Income ? wasExpense && *typed != 0 : wasExpense != (*typed != 0);
    if (!turns)
        return fields_.checkAmount(side);
    box->setAmount(side == Side::Income ? loaded.in : loaded.out);
    return sequence_.refuse(box,
                            u"במצב "_s + header() +
                                (wasExpense ? u" לא ניתן לשנות הוצאה להכנסה"_s : u" לא ניתן לשנות הכנסה להוצאה"_s));
}

Constant ConstantDialog::entered() const
{
    Line line = fields_.line();
    line.clNum = loaded_.line.clNum;
    line.isBudget = budget_->isBudget();
    line.isAutoSubtManual = budget_->reduction() == AutoReduction::ManualLines;
    line.relate = budget_->reduction() == AutoReduction::Imports ? Line::reducedByImports : Line::notImported;
    line.ownForeColor = foreColour_;
    line.ownBackColor = backColour_;
    return {.line = withDefaults(line, sideOfAmount(line), lists_),
            .toDate = toDate_->date(),
            .steps = step_->currentText(),
            .isEndOfMonth = endOfMonth_->isChecked(),
            .isConfirmIncrementing = confirmIncrementing_->isChecked(),
            .isCommentIncrementing = commentIncrementing_->isChecked(),
            .saveInDB = saveInDB_->isChecked()};
}

bool ConstantDialog::completeSchedule(Constant& constant)
{
    if (!constant.line.date)
        return sequence_.refuse(fields_.date, u"יש למלא תאריך התחלה"_s);
    if (constant.steps.isEmpty())
        return sequence_.refuse(step_, u"יש למלא גודל קפיצה"_s);
    if (byCount_->isChecked()) {
        if (count_->text().isEmpty())
            return sequence_.refuse(count_, u"יש למלא מספר פעולות"_s);
        constant.toDate = endDateForCount(constant, count_->text().toInt());
        if (!constant.toDate) {
            return sequence_.refuse(count_,
                                    u"בקפיצות של יום או שבוע עם סוף חודש יש למלא תאריך סיום במקום מספר פעולות"_s);
        }
        return constant.toDate->year() <= lastStorableYear || sequence_.refuse(count_, u"מספר הפעולות אינו חוקי"_s);
    }
    if (!constant.toDate)
        return sequence_.refuse(toDate_, u"יש למלא תאריך סיום"_s);
    return constant.line.date <= constant.toDate ||
           sequence_.refuse(fields_.date, u"תאריך ההתחלה מאוחר מתאריך הסיום"_s);
}

bool ConstantDialog::checkNumbering(const Constant& constant)
{
    const Line& line = constant.line;
    if (constant.isConfirmIncrementing && line.confirm.isEmpty())
        return sequence_.refuse(fields_.confirm, u"יש למלא אסמכתא במקרה של סדרה עולה"_s);
    if (constant.isConfirmIncrementing && !parseAmount(line.confirm))
        return sequence_.refuse(fields_.confirm, u"יש למלא ערך מספרי באסמכתא במקרה של סדרה עולה"_s);
    return !constant.isCommentIncrementing || isPaymentNumber(line.comment) ||
           sequence_.refuse(fields_.comment,
                            u"יש למלא הערה במקרה של סדרה עולה, על ההערה להיות בתבנית : תשלום 1 מתוך 3"_s);
}

bool ConstantDialog::checkAmounts(const Line& line)
{
    if (const QString misfit = whyKindMisfits(line.kind.value(), sideOfAmount(line)); !misfit.isEmpty())
        return sequence_.refuse(fields_.kind, misfit);
    if (!budget_->check(services_.prompts))
        return false;
    return !line.isBudget || amountOf(line) > 0 ||
           sequence_.refuse(fields_.amountBox(sideOfAmount(line)), u"לא ניתן להכניס סכום שלילי או 0 בשורות תקציב"_s);
}

void ConstantDialog::accept()
{
    if (!sequence_.checkAll())
        return;
    Constant constant = entered();
    const auto hasAmounts = [this] {
        return (!fields_.in->isBlank() && !fields_.out->isBlank()) ||
               sequence_.refuse(fields_.in, u"יש למלא הכנסה והוצאה"_s);
    };
    if (completeSchedule(constant) && hasAmounts() && checkNumbering(constant) && checkAmounts(constant.line) &&
        actions_.store(constant))
        Dialog::accept();
}

} // namespace pekova
