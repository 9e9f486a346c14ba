#include "entry/ui/ConstantListDialog.h"

#include "core/Amounts.h"
#include "core/Texts.h"
#include "entry/ui/RowTable.h"
#include "printing/ui/Printing.h"
#include "view/ui/FindDialog.h"
#include "widgets/Fields.h"
#include "widgets/Theme.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTimer>

namespace pekova {
namespace {

enum Column { Tick, KindColumn, From, To, Steps, Detail, In, Out, Average };
/// Typed is the amount that the user entered; a cell without it stands for the stored amount, which it shows rounded.
enum Role { SortKey = Qt::UserRole, Number, Typed };

constexpr int yearsAhead = 100;

/// A column's share of the list's width in the edit, extend and filter lists. The detail column takes what is left:
/// 0.39, 0.23 and 0.35 of the 0.94 that the columns share in each.
struct Share {
    Column column;
    std::array<double, 3> ofMode;
};
constexpr Share shares[] = {{Tick, {0, 0.04, 0.04}},   {KindColumn, {0.04, 0.04, 0.04}}, {From, {0.11, 0.11, 0.11}},
                            {To, {0.10, 0.10, 0.10}},  {Steps, {0.10, 0.10, 0.10}},      {In, {0.10, 0.10, 0.10}},
                            {Out, {0.10, 0.10, 0.10}}, {Average, {0, 0.12, 0}}};
constexpr double sharedWidth = 0.94;
constexpr int headerPadding = 16;
constexpr int headerLines = 3;

class SortedItem : public QTableWidgetItem {
public:
    SortedItem(const QString& text, const QVariant& key) : QTableWidgetItem(text) { setData(SortKey, key); }

    bool operator<(const QTableWidgetItem& other) const override
    {
        if (column() == Tick)
            return checkState() < other.checkState();
        return QVariant::compare(data(SortKey), other.data(SortKey)) == QPartialOrdering::Less;
    }
};

QTableWidgetItem* amountItem(double amount)
{
    return new SortedItem(formatSum(double(roundHalfEven(amount))), amount);
}

/// Takes whole amounts. A text that is no number stays in the cell as typed by Enter or Tab, and the stored amount is
/// kept; leaving the editor otherwise drops it. Enter and Tab go on to the next cell, without editing it.
class AmountEditor : public QStyledItemDelegate {
public:
    explicit AmountEditor(QTableWidget* table) : QStyledItemDelegate(table), table_(table) {}

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const auto* box = static_cast<QLineEdit*>(editor);
        if (!box->isModified())
            return;
        // Read before the first change, which shows the cell's data in the editor again.
        const QString typed = fixQuotes(box->text());
        const QPersistentModelIndex cell(index);
        const auto amount = typed.trimmed().isEmpty() ? 0 : parseAmount(typed);
        if (!amount) {
            if (!isTakingText_)
                return;
            model->setData(cell, {}, Typed);
            model->setData(cell, typed);
            return;
        }
        // A number left by the focus alone stands as typed until its cell is left.
        if (!isTakingText_) {
            model->setData(cell, *amount, Typed);
            model->setData(cell, *amount, SortKey);
            model->setData(cell, typed);
            return;
        }
        roundTyped(*model, cell, *amount);
    }

    /// Shows and keeps a typed amount whole.
    static void roundTyped(QAbstractItemModel& model, const QModelIndex& cell, double amount)
    {
        const auto whole = double(roundHalfEven(amount));
        model.setData(cell, whole, Typed);
        model.setData(cell, whole, SortKey);
        model.setData(cell, formatSum(whole));
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* box = qobject_cast<QLineEdit*>(object);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!box || event->type() != QEvent::KeyPress ||
            (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter && key->key() != Qt::Key_Tab))
            return QStyledItemDelegate::eventFilter(object, event);
        const QModelIndex cell = table_->currentIndex();
        isTakingText_ = true;
        emit commitData(box);
        isTakingText_ = false;
        emit closeEditor(box, NoHint);
        if (cell.column() + 1 < table_->columnCount())
            table_->setCurrentCell(cell.row(), cell.column() + 1);
        else if (cell.row() + 1 < table_->rowCount())
            table_->setCurrentCell(cell.row() + 1, 0);
        table_->setFocus();
        return true;
    }

private:
    QTableWidget* table_;
    bool isTakingText_ = false;
};

QString captionOf(ConstantListDialog::Mode mode)
{
    if (mode == ConstantListDialog::Mode::Filter)
        return u"סינון לפי  פעולות קבועות"_s;
    return mode == ConstantListDialog::Mode::Edit ? u"עריכת פעולות קבועות"_s : u"הארכת פעולות קבועות"_s;
}

} // namespace

ConstantListDialog::ConstantListDialog(QWidget* parent, Services services, Mode mode, Content content)
    : Dialog(parent, u"frmSelectConstantLine"_s, captionOf(mode)), services_(services), mode_(mode),
      content_(std::move(content)), table_(makeRowTable(u"msfgConstant"_s,
                                                        {{},
                                                         u"סיווג"_s,
                                                         u"מתאריך"_s,
                                                         u"עד תאריך"_s,
                                                         u"תדירות"_s,
                                                         u"פירוט"_s,
                                                         u"הכנסה"_s,
                                                         u"הוצאה"_s,
                                                         u"ממוצע 3 פעולות אחרונות"_s},
                                                        Detail))
{
    keepsButtons_ = content_.keepsButtonsEnabled;
    body()->addWidget(makeLabel(mode == Mode::Edit ? u"בחר פעולה קבועה :"_s : u"בחר פעולות קבועות :"_s, "heading"));
    body()->addWidget(table_, 1);
    fillTable();
    arrangeColumns();
    if (mode == Mode::Extend)
        addTargetMonth();
    addButtons();

    const auto toggle = [this](int row) {
        isRowChosen_ = true;
        keepsButtons_ = false;
        if (QTableWidgetItem* tick = table_->item(row, Tick); tick && mode_ != Mode::Edit)
            tick->setCheckState(tick->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        enableButtons();
    };
    connect(table_, &QTableWidget::cellClicked, this, toggle);
    new QShortcut(
        Qt::Key_Space, table_, this, [=, this] { toggle(table_->currentRow()); }, Qt::WidgetShortcut);
    connect(table_, &QTableWidget::cellDoubleClicked, this, &ConstantListDialog::rowDoubleClicked);
    connect(table_, &QTableWidget::itemChanged, this, &ConstantListDialog::enableButtons);
    connect(table_, &QTableWidget::itemSelectionChanged, this, &ConstantListDialog::enableButtons);
    // A filter that is on opens with OK at hand, also when none of its transactions is left.
    isRowChosen_ = mode == Mode::Filter && !content_.ticked.isEmpty();
    enableButtons();
    table_->setFocus();
    table_->setCurrentCell(0, KindColumn);
    // A typed amount that still stands as typed becomes whole when its cell is left.
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int, int, int row, int column) {
        const QTableWidgetItem* left = column == In || column == Out ? table_->item(row, column) : nullptr;
        if (const QVariant typed = left ? left->data(Typed) : QVariant(); typed.isValid())
            AmountEditor::roundTyped(*table_->model(), table_->model()->index(row, column), typed.toDouble());
    });
    // OK waits for the user's first choice of a row, by the mouse or the keys.
    connect(table_, &QTableWidget::currentCellChanged, this, [this] {
        isRowChosen_ = true;
        enableButtons();
    });
    // A sort forgets the row that was chosen; ticked rows stay chosen.
    connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] {
        QTimer::singleShot(0, this, [this] {
            if (mode_ == Mode::Edit)
                table_->clearSelection();
            isRowChosen_ = mode_ != Mode::Edit && !chosen().empty();
            enableButtons();
        });
    });
    // A double click on a title sorts and enables OK, which then closes the edit list without a choice.
    connect(table_->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this] {
        if (mode_ == Mode::Edit)
            QTimer::singleShot(0, this, [this] { ok_->setEnabled(true); });
    });
    resize(960, 540);
}

void ConstantListDialog::fillTable()
{
    table_->setRowCount(int(content_.constants.size()));
    for (int row = 0; const Constant& constant : content_.constants) {
        const Line& line = constant.line;
        auto* tick = new SortedItem({}, {});
        tick->setData(Number, line.clNum.value());
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        tick->setCheckState(content_.ticked.contains(*line.clNum) ? Qt::Checked : Qt::Unchecked);
        const Kind kind = line.kind.value_or(Kind{});
        const auto average = content_.averages.find(*line.clNum);
        const std::initializer_list<QTableWidgetItem*> cells{
            tick,
            new SortedItem(kind.shown(), kind.isIncome() ? kind.number : -kind.number - 1),
            new SortedItem(formatDate(line.date), line.date.value_or(QDate())),
            new SortedItem(formatDate(constant.toDate), constant.toDate.value_or(QDate())),
            new SortedItem(constant.steps, constant.steps),
            new SortedItem(line.detail, line.detail.toCaseFolded()),
            amountItem(line.in),
            amountItem(line.out),
            average != content_.averages.end() ? amountItem(double(average->second))
                                               : new SortedItem(u"אין תנועות בפקובה"_s, qInf())};
        for (int column = 0; QTableWidgetItem * cell : cells)
            table_->setItem(row, column++, cell);
        table_->item(row++, Average)->setBackground(QColor(255, 255, 0));
    }
}

void ConstantListDialog::arrangeColumns()
{
    QHeaderView* header = table_->horizontalHeader();
    header->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    header->setFixedHeight(std::max(34, headerLines * header->fontMetrics().lineSpacing() + 8));
    table_->viewport()->installEventFilter(this);
    table_->setColumnHidden(Tick, mode_ == Mode::Edit);
    table_->setColumnHidden(Average, mode_ != Mode::Extend);
    table_->setItemDelegate(new AmountEditor(table_));
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table_->setSortingEnabled(true);
}

bool ConstantListDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table_->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    return Dialog::eventFilter(watched, event);
}

void ConstantListDialog::fitColumns()
{
    const double width = table_->viewport()->width() / sharedWidth;
    const QFontMetrics metrics(table_->horizontalHeader()->font());
    for (const auto& [column, ofMode] : shares) {
        // A narrow list still shows every word of a header, which wraps onto more lines.
        int widestWord = 0;
        for (const QString& word : table_->horizontalHeaderItem(column)->text().split(u' '))
            widestWord = std::max(widestWord, metrics.horizontalAdvance(word) + headerPadding);
        // The averages, and the words that stand for a missing one, are never cut.
        const QAbstractItemView& cells = *table_;
        const int content = column == Average && mode_ == Mode::Extend ? cells.sizeHintForColumn(column) : 0;
        table_->setColumnWidth(column,
                               std::max({int(std::lround(width * ofMode[std::size_t(mode_)])), widestWord, content}));
    }
}

void ConstantListDialog::addTargetMonth()
{
    month_ = named<QComboBox>(u"cmbMonth"_s);
    year_ = named<QComboBox>(u"cmbYear"_s);
    for (int month = 1; month <= 12; ++month)
        month_->addItem(u"%1"_s.arg(month, 2, 10, QChar(u'0')));
    for (int ahead = 0; ahead <= yearsAhead; ++ahead)
        year_->addItem(QString::number(services_.clock.today().year() + ahead));

    auto* row = new QHBoxLayout;
    row->addWidget(makeLabel(u"בחר תאריך יעד להארכת פעולות קבועות  :  "_s, "heading"));
    for (const auto& [caption, list] : {std::pair{u"חודש  :"_s, month_}, {u"שנה :"_s, year_}}) {
        list->setCurrentIndex(-1);
        list->setMinimumWidth(90);
        row->addWidget(makeLabel(caption));
        row->addWidget(list);
    }
    row->addStretch();
    body()->addLayout(row);
}

void ConstantListDialog::addButtons()
{
    connect(addSideButton(u"cmdPrint"_s, u"הדפס"_s, u"print"_s), &QPushButton::clicked, this,
            &ConstantListDialog::print);
    connect(addSideButton(u"cmdSearch"_s, u"חיפוש"_s, u"search"_s), &QPushButton::clicked, this,
            &ConstantListDialog::search);
    // It stands in every mode, and deletes only in the extension's.
    delete_ = addSideButton(u"cmdDel"_s, u"מחק מסומנות"_s, u"delete"_s);
    connect(delete_, &QPushButton::clicked, this, [this] {
        if (chosen().empty())
            services_.prompts.show({.text = u"לא סומנו שורות"_s, .icon = Message::Icon::None});
        else
            done(deleteWanted);
    });
    ok_ = addOk();
    addCancel(u"סגור"_s);
}

void ConstantListDialog::rowDoubleClicked(int row, int column)
{
    if (mode_ == Mode::Edit)
        return accept();
    keepsButtons_ = false;
    const bool isIncome = table_->item(row, KindColumn)->text().contains(u'+');
    QTableWidgetItem* cell = table_->item(row, column);
    table_->item(row, Tick)->setCheckState(Qt::Checked);
    if (column == (isIncome ? In : Out))
        table_->editItem(cell);
}

void ConstantListDialog::enableButtons()
{
    // A refilled list keeps its buttons as they were until a row is marked or unmarked.
    const bool hasChoice = !chosen().empty() || keepsButtons_;
    ok_->setEnabled(keepsButtons_ || (isRowChosen_ && (hasChoice || mode_ == Mode::Filter)));
    delete_->setEnabled(mode_ == Mode::Extend && hasChoice);
}

void ConstantListDialog::print()
{
    using enum ListColumn::Content;
    printList(
        *table_, services_,
        {.filePath = content_.filePath,
         .title = u"רשימת פעולות קבועות"_s,
         .columns = {
             {KindColumn, 5}, {From, 13}, {To, 13}, {Steps, 7}, {Detail, 33}, {In, 14, Income}, {Out, 14, Expense}}});
}

void ConstantListDialog::search()
{
    showListFind(this, services_, *table_,
                 {.firstColumn = KindColumn, .lastColumn = Out, .amountColumns = {In, Out}, .kindColumn = KindColumn},
                 u"פעולות הקבועות"_s);
}

std::vector<Constant> ConstantListDialog::chosen() const
{
    QSet<qint64> numbers;
    for (int row = 0; row < table_->rowCount(); ++row) {
        const QTableWidgetItem* tick = table_->item(row, Tick);
        if (mode_ == Mode::Edit ? table_->item(row, Detail)->isSelected() : tick->checkState() == Qt::Checked)
            numbers.insert(tick->data(Number).toLongLong());
    }
    std::vector<Constant> found;
    std::ranges::copy_if(content_.constants, std::back_inserter(found),
                         [&](const Constant& each) { return numbers.contains(*each.line.clNum); });
    return found;
}

Constant ConstantListDialog::extended(Constant constant) const
{
    const int row = rowOf(constant);
    for (const auto& [column, amount] : {std::pair{In, &constant.line.in}, {Out, &constant.line.out}}) {
        if (const QVariant typed = table_->item(row, column)->data(Typed); typed.isValid())
            *amount = typed.toDouble();
    }
    constant.toDate = targetDate();
    return constant;
}

int ConstantListDialog::rowOf(const Constant& constant) const
{
    const QAbstractItemModel* model = table_->model();
    return model->match(model->index(0, Tick), Number, *constant.line.clNum, 1, Qt::MatchExactly).first().row();
}

OptionalDate ConstantListDialog::targetDate() const
{
    const QDate first(year_->currentText().toInt(), month_->currentText().toInt(), 1);
    return first.isValid() ? OptionalDate(lastDayOfMonth(first)) : std::nullopt;
}

void ConstantListDialog::accept()
{
    if (mode_ == Mode::Extend && !targetDate())
        services_.prompts.warn(u"התאריך שבחרת אינו חוקי"_s);
    else if (!chosen().empty() || mode_ == Mode::Extend || mode_ == Mode::Edit)
        Dialog::accept();
    else if (mode_ == Mode::Filter)
        services_.prompts.warn(u"יש לבחור פעולות קבועות לסינון"_s);
}

} // namespace pekova
