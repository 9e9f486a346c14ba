#include "entry/ui/BudgetDialogs.h"

#include "core/Amounts.h"
#include "core/Prompts.h"
#include "entry/ui/BudgetOptions.h"
#include "entry/ui/RowTable.h"
#include "widgets/Dialog.h"
#include "widgets/Fields.h"

#include <QHeaderView>

namespace pekova {
namespace {

QLabel* addValue(QFormLayout* form, const QString& caption, const QString& name, const QString& text)
{
    QLabel* value = makeLabel(text, "heading");
    value->setObjectName(name);
    value->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    form->addRow(caption, value);
    return value;
}

class BudgetLineDialog : public Dialog {
public:
    BudgetLineDialog(QWidget* parent, Prompts& prompts, const Line& line, const std::function<double()>& fullAmount,
                     const ShowBudgetDetails& showDetails)
        : Dialog(parent, u"frmBudgetLine"_s, u"שורת תקציב"_s), prompts_(prompts), options_(new BudgetOptions(line))
    {
        body()->addWidget(options_);
        QLabel* sum = addValue(addForm(), u"סכום לפני הורדת שורות:"_s, u"lblSum"_s, formatSum(fullAmount()));
        QPushButton* details = addSideButton(u"cmdDetails"_s, u"פרטים"_s, u"list"_s);
        QPushButton* ok = addOk(u"אישור"_s, u"cmdOk"_s);
        addCancel();

        if (line.isBudget && line.clNum) {
            QLabel* notice = makeLabel(u"* לא ניתן לשנות סטטוס של שורת תקציב שהיא גם פעולה קבועה."_s, "notice");
            notice->setObjectName(u"lblLockedBudgetLine"_s);
            body()->addWidget(notice);
            options_->setEnabled(false);
            ok->setEnabled(false);
        }
        details->setEnabled(line.isBudget);
        connect(options_, &BudgetOptions::budgetToggled, details, &QWidget::setEnabled);
        connect(details, &QPushButton::clicked, this, [=, this] {
            guarded(prompts_, [&] {
                showDetails(this, line);
                sum->setText(formatSum(fullAmount()));
            });
        });
    }

    BudgetStatus status() const { return {options_->isBudget(), options_->reduction()}; }

    void accept() override
    {
        if (options_->check(prompts_))
            Dialog::accept();
    }

private:
    Prompts& prompts_;
    BudgetOptions* options_;
};

/// A long detail is cut, so that the amounts stay in view.
QString shortDetail(const QString& detail)
{
    constexpr qsizetype longest = 25;
    constexpr qsizetype kept = 22;
    return detail.size() > longest ? detail.left(kept) + u"..."_s : detail;
}

QTableWidget* makeBudgetTable(const std::vector<Line>& budgets)
{
    constexpr int detailColumn = 2;
    QTableWidget* table = makeRowTable(u"msfgBudget"_s, {u"סיווג"_s, u"תאריך"_s, u"פירוט"_s, u"סכום"_s}, detailColumn);
    table->setRowCount(int(budgets.size()));
    for (int row = 0; const Line& budget : budgets) {
        const QStringList cells{budget.kind ? budget.kind->shown() : QString(), formatDate(budget.date),
                                shortDetail(budget.detail), formatSum(amountOf(budget))};
        for (int column = 0; column < cells.size(); ++column)
            table->setItem(row, column, new QTableWidgetItem(cells[column]));
        ++row;
    }
    // 500, 1000, 4400 and 1300 twips, each at least as wide as its title and its cells.
    const int widths[] = {33, 67, 293, 87};
    const QAbstractItemView& cells = *table;
    for (int column = 0; column < table->columnCount(); ++column) {
        table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
        table->setColumnWidth(column, std::max({widths[column], table->horizontalHeader()->sectionSizeHint(column),
                                                cells.sizeHintForColumn(column)}));
    }
    return table;
}

/// The budget that Enter takes is yellow, also while the table has the focus.
void markChosenBudget(QTableWidget& table)
{
    constexpr QColor yellow{255, 255, 0};
    table.setStyleSheet(u"QTableView { selection-background-color: %1; selection-color: black; }"_s.arg(yellow.name()));
    const auto mark = [&table, yellow] {
        const int chosen = table.selectedItems().isEmpty() ? -1 : table.selectedItems().first()->row();
        for (int row = 0; row < table.rowCount(); ++row)
            for (int column = 0; column < table.columnCount(); ++column)
                table.item(row, column)->setBackground(row == chosen ? QBrush(yellow) : QBrush());
    };
    QObject::connect(&table, &QTableWidget::itemSelectionChanged, &table, mark);
}

} // namespace

std::optional<BudgetStatus> askBudgetStatus(QWidget* parent, Prompts& prompts, const Line& line,
                                            const std::function<double()>& fullAmount,
                                            const ShowBudgetDetails& showDetails)
{
    BudgetLineDialog dialog(parent, prompts, line, fullAmount, showDetails);
    return dialog.run() ? std::optional(dialog.status()) : std::nullopt;
}

std::optional<qint64> chooseBudget(QWidget* parent, Prompts& prompts, const std::vector<Line>& candidates, Side side,
                                   OptionalDate preselectFrom)
{
    if (candidates.empty()) {
        prompts.warn(side == Side::Income ? u"אין שורות תקציב הכנסה"_s : u"אין שורות תקציב הוצאה"_s);
        return {};
    }
    Dialog dialog(parent, u"frmSelectBudgetLine"_s, u"הורדה משורת תקציב"_s);
    QTableWidget* table = makeBudgetTable(candidates);
    dialog.body()->addWidget(table);
    QPushButton* ok = dialog.addOk();
    dialog.addCancel();
    dialog.resize(580, 400);

    const auto proposed = std::ranges::find_if(
        candidates, [&](const Line& budget) { return budget.isAutoSubtManual && budget.date >= preselectFrom; });
    table->setFocus();
    // The proposed budget, or the one clicked, is taken with Enter.
    markChosenBudget(*table);
    if (proposed != candidates.end()) {
        table->setCurrentCell(int(proposed - candidates.begin()), 0);
        ok->setFocus();
    }
    QObject::connect(table, &QTableWidget::cellClicked, ok, [ok] { ok->setFocus(); });
    if (!dialog.run() || table->selectedItems().isEmpty())
        return {};
    return candidates[size_t(table->selectedItems().first()->row())].budgetId;
}

void showAssociatedBudget(QWidget* parent, const std::optional<Line>& budget, const CancelSubtraction& cancel)
{
    // What is left of a budget line, as it shows there.
    const auto shownSum = [](const Line& line) { return formatSum(line.in > 0 ? line.in : line.out); };
    Dialog dialog(parent, u"frmAssociatedBudgetLine"_s, u"פרטי הורדה מתקציב"_s);
    QLabel* top = makeLabel(budget ? u"פרטי שורת התקציב שממנה הורדה שורה זו:"_s : budgetIsGone);
    top->setObjectName(u"lblTop"_s);
    dialog.body()->addWidget(top);
    QLabel* sum = nullptr;
    if (budget) {
        QFormLayout* form = dialog.addForm();
        addValue(form, u"סיווג"_s, u"lblKind"_s, budget->kind ? budget->kind->stored() : QString());
        addValue(form, u"תאריך"_s, u"lblDate"_s, formatDate(budget->date));
        addValue(form, u"אסמכתא"_s, u"lblConfirm"_s, budget->confirm);
        addValue(form, u"פרטים"_s, u"lblDetails"_s, budget->detail)->setWordWrap(true);
        sum = addValue(form, u"סכום"_s, u"lblSum"_s, shownSum(*budget));
    }
    QPushButton* cancelButton = dialog.addSideButton(u"cmdCancelSubtraction"_s, u"בטל הורדה מתקציב"_s, u"undo"_s);
    cancelButton->setEnabled(bool(cancel));
    // The dialog stays open, with what the budget line got back, until the user has heard that it is done.
    QObject::connect(cancelButton, &QPushButton::clicked, &dialog, [&] {
        cancel([&](const std::optional<Line>& givenBack) {
            if (sum)
                sum->setText(givenBack ? shownSum(*givenBack) : formatSum(0));
        });
        dialog.accept();
    });
    QPushButton* exit = dialog.addCancel(u"יציאה"_s, u"CmdExit"_s);
    Dialog::makeDefault(exit);
    exit->setFocus();
    dialog.setMinimumWidth(400);
    dialog.run();
}

} // namespace pekova
