#include "import/ui/ReviewDialog.h"

#include "core/Amounts.h"
#include "core/Prompts.h"
#include "import/ImportedLines.h"
#include "import/ui/RowChoiceDialog.h"
#include "import/ui/TickTable.h"
#include "printing/ListPrint.h"
#include "printing/ui/Printing.h"
#include "widgets/Buttons.h"
#include "widgets/DateBox.h"
#include "widgets/Fields.h"
#include "widgets/Theme.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

namespace pekova {
namespace {

using Ignored = ReviewRow::Ignored;

enum GridColumn { OnceMark, AlwaysMark, Date, In, Out, Confirm, RefDate, UniqueId, Detail, Partner };

constexpr QColor earlyColour{255, 192, 128};
constexpr QColor correctedColour{192, 255, 192};
constexpr int millisecondsPerTip = 2500;
constexpr int millisecondsPerBlink = 1000;

/// A second line of a message stands under the end of the first, as long as the first or as the width given.
QString twoLines(const QString& first, const QString& second, qsizetype width = 0)
{
    return first + u'\n' + second.rightJustified(width ? width : first.size());
}

const QString onlyWithReferenceCheck =
    twoLines(u"פעולת 'להתעלם כללית' עבור שורה זו אפשרית"_s, u".'רק במצב 'יבוא אסמכתאות חדשות"_s);
const QString batchTip = u"תאריך לעדכון מרוכז"_s;
const QString batchTipWithFocus = u"להצעת תאריך תקף אחרון <F5> לחץ/י"_s;
const QString restingTip = u"לרשימת מקשים להקלדה מהירה <F1> לחץ/י"_s;
const QStringList keyTips{u"לאישור תאריך מקומי שהוזן <Enter> לחץ/י (.)"_s,
                          u"לביטול תאריך מקומי שהוזן <Esc> לחץ/י (.)"_s,
                          u"לשכפול תאריך אחרון <F2> לחץ/י (.)"_s,
                          u"לעריכת תאריך מקומי <Shift+F3> לחץ/י (.)"_s,
                          u"להצעת תאריך לעדכון מרוכז <Shift+F5> לחץ/י (.)"_s,
                          u"לעדכון תאריך מרוכז <Ctrl+F5> לחץ/י (.)"_s};

/// The key tips, each one line standing to the right of fifty characters, and a blank line after them.
QString keyList()
{
    constexpr int lineWidth = 50;
    QString list;
    for (const QString& tip : keyTips)
        list += tip.rightJustified(lineWidth) + u'\n';
    return list + u'\n';
}

QString partnerName(CardType type)
{
    return type == CardType::Suppliers ? u"ספק"_s : type == CardType::Customers ? u"לקוח"_s : QString();
}

} // namespace

ReviewDialog::ReviewDialog(QWidget* parent, Services services, const QString& filePath, std::vector<ReviewRow>& rows,
                           QDate resetDate)
    : Dialog(parent, "frmImport_HHH_Wrong", "תאריך שורת האיפוס"), services_(services), filePath_(filePath), rows_(rows),
      resetDate_(resetDate), lastValidDate_(resetDate.addDays(1))
{
    body()->addWidget(makeLabel("נמצאו רשומות עם תאריך מוקדם משורת האיפוס", "title"));
    body()->addWidget(makeLabel("באפשרותך לעדכן תאריך או להתעלם מרשומות אלו"));
    body()->addWidget(makeLabel("השורות המסומנות חד\"פ לא יכנסו לפקובה!", "notice"));
    addBar();
    addGrid();
    addStatusLine();
    QPushButton* confirm = addButton("cmd_Confirm", "<< המשך");
    theme::setLook(confirm, "primary");
    connect(confirm, &QPushButton::clicked, this, &ReviewDialog::accept);
    QPushButton* cancel = addCancel("בטל יבוא", "cmd_Cancel");
    cancel->setToolTip("הפסק את תהליך היבוא וחזור לתפריט הראשי");
    QPushButton* print = addSideButton("cmdPrint", "הדפס", "print");
    connect(print, &QPushButton::clicked, this, &ReviewDialog::print);
    closedWhileTyping_ = {grid_, confirm, cancel, print};
    for (QWidget* widget : std::initializer_list<QWidget*>{this, grid_, editor_, batchDate_})
        widget->installEventFilter(this);
    resize(1100, 620);
    grid_->setFocus();
}

void ReviewDialog::addBar()
{
    rowType_ = named<QComboBox>("cbo_Row_Data_Type");
    rowType_->addItem("ספקים + לקוחות", int(CardType::None));
    rowType_->addItem("ספקים", int(CardType::Suppliers));
    rowType_->addItem("לקוחות", int(CardType::Customers));
    connect(rowType_, &QComboBox::currentIndexChanged, this, &ReviewDialog::filterRows);
    batchDate_ = new DateBox(services_, "txt_Row_EntireBatch_Date_Update", {.completesYear = true});
    batchDate_->setToolTip(batchTip);
    QPushButton* update = makeButton("cmd_Row_EntireBatch_Date_Update", "עדכן תאריכי שורות מסומנות", "event");
    update->setEnabled(false);
    connect(batchDate_, &DateBox::textChanged, this, [=, this] { update->setEnabled(batchDate_->date().has_value()); });
    connect(update, &QPushButton::clicked, this, &ReviewDialog::updateBatch);

    auto* bar = new QHBoxLayout;
    bar->addWidget(makeLabel("הצג:"));
    bar->addWidget(rowType_);
    bar->addStretch();
    bar->addWidget(batchDate_);
    bar->addWidget(update);
    body()->addLayout(bar);
}

void ReviewDialog::addGrid()
{
    grid_ = makeTickTable("flxgrd_ResetLine",
                          {"התעלם חד\"פ", "התעלם תמיד", "תאריך", "הכנסה", "הוצאה", "אסמכתא", "תאריך אסמכתא",
                           "מזהה יחודי", "פרטים", "סוג"},
                          Detail, Date, [this](int row, int column) { toggle(row, column); });
    // A selected row would hide the colour of its date.
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    for (const ReviewRow& row : rows_) {
        const Line& line = *row.line;
        addTickRow(*grid_, {true, false},
                   {formatDate(row.date), formatPlainAmount(line.in), formatPlainAmount(line.out), line.confirm,
                    formatDate(line.refDate), line.uniqueId, line.detail, partnerName(row.definition->cardType)});
        if (!row.mayBeIgnoredAlways()) {
            // A silver square where the mark cannot be set.
            QTableWidgetItem* mark = grid_->item(grid_->rowCount() - 1, AlwaysMark);
            mark->setData(Qt::CheckStateRole, {});
            mark->setText(u"■"_s);
            mark->setTextAlignment(Qt::AlignCenter);
            mark->setForeground(QColor(192, 192, 192));
            mark->setToolTip(onlyWithReferenceCheck);
        }
    }
    setLaidOutWidths(*grid_, {{OnceMark, 650},
                              {AlwaysMark, 650},
                              {Date, 1000},
                              {In, 850},
                              {Out, 850},
                              {Confirm, 1500},
                              {RefDate, 1000},
                              {UniqueId, 1500},
                              {Detail, 3950},
                              {Partner, 1050}});
    grid_->setCurrentCell(0, Date);
    body()->addWidget(grid_, 1);

    const DateBoxOptions options{.onLeave = DateBoxOptions::Leave::Nothing,
                                 .onEnter = DateBoxOptions::Enter::Nothing,
                                 .calendarButton = false,
                                 .completesYear = true,
                                 .shortYear = true};
    // Over the grid rather than in it, since the grid is locked while a date is typed.
    editor_ = new DateBox(services_, "txtCellMasked", options, this);
    editor_->hide();
    connect(editor_, &DateBox::enterPressed, this, &ReviewDialog::enterTypedDate);
    connect(editor_, &DateBox::left, this, &ReviewDialog::closeEditor);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == Date)
            openEditor(rows_[row].date);
    });
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid_->addAction("שכפל", this, [this] { enterDate(lastValidDate_); });
    grid_->addAction("ערוך", this, [this] { openEditor(rows_[grid_->currentRow()].date); });
}

void ReviewDialog::addStatusLine()
{
    lastDateLabel_ = makeLabel("...תאריך אחרון : ממתין לקלט", "muted");
    tipLabel_ = makeLabel(restingTip, "muted");
    QLabel* batchLabel = makeLabel("עדכון מרוכז : לא", "muted");
    connect(batchDate_, &DateBox::textChanged, batchLabel, [batchLabel](const QString& text) {
        batchLabel->setText(text.isEmpty() ? "עדכון מרוכז : לא" : "עדכון מרוכז : כן");
    });
    tipTimer_.callOnTimeout(this, [this] { tipLabel_->setText(keyTips[tip_++ % keyTips.size()]); });
    blinkTimer_.callOnTimeout(this, [this] {
        if (tipLabel_->text().isEmpty())
            return tipLabel_->setText(blinkedTip_);
        blinkedTip_ = tipLabel_->text();
        tipLabel_->clear();
    });
    auto* line = new QHBoxLayout;
    line->addWidget(lastDateLabel_, 1);
    line->addWidget(tipLabel_, 2);
    for (const char* caption : {"תיאור שורה", "מס' שורה"})
        line->addWidget(makeLabel(caption, "muted"));
    line->addWidget(batchLabel);
    body()->addLayout(line);
}

void ReviewDialog::showMarks(int row)
{
    setTicked(*grid_, row, OnceMark, rows_[row].ignored == Ignored::Once);
    if (rows_[row].mayBeIgnoredAlways())
        setTicked(*grid_, row, AlwaysMark, rows_[row].ignored == Ignored::Always);
}

void ReviewDialog::toggle(int row, int column)
{
    const Ignored mark = column == OnceMark ? Ignored::Once : Ignored::Always;
    if (mark == Ignored::Always && !rows_[row].mayBeIgnoredAlways())
        return services_.prompts.warn(onlyWithReferenceCheck);
    rows_[row].ignored = rows_[row].ignored == mark ? Ignored::No : mark;
    showMarks(row);
}

void ReviewDialog::filterRows()
{
    const auto wanted = CardType(rowType_->currentData().toInt());
    const auto isShown = [&](const ReviewRow& row) {
        return wanted == CardType::None || row.definition->cardType == wanted;
    };
    if (std::ranges::none_of(rows_, isShown)) {
        rowType_->setCurrentIndex(0);
        return services_.prompts.warn("לא נמצאו נתונים תואמים בטבלה");
    }
    for (int row = 0; row < grid_->rowCount(); ++row)
        grid_->setRowHidden(row, !isShown(rows_[row]));
    if (grid_->isRowHidden(grid_->currentRow()))
        grid_->setCurrentCell(int(std::ranges::find_if(rows_, isShown) - rows_.begin()), Date);
}

void ReviewDialog::print()
{
    using enum ListColumn::Content;
    printList(*grid_, services_,
              {.filePath = filePath_,
               .title = "רשומות עם תאריך מוקדם משורת האיפוס",
               .columns = {{OnceMark, 6},
                           {AlwaysMark, 6},
                           {Date, 11},
                           {In, 11, Income},
                           {Out, 11, Expense},
                           {Confirm, 13},
                           {RefDate, 11},
                           {UniqueId, 21},
                           {Detail, 6}}});
}

bool ReviewDialog::eventFilter(QObject* target, QEvent* event)
{
    if (target == batchDate_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        batchDate_->setToolTip(event->type() == QEvent::FocusIn ? batchTipWithFocus : batchTip);
    if (event->type() == QEvent::KeyPress && handleKey(target, *static_cast<QKeyEvent*>(event)))
        return true;
    return Dialog::eventFilter(target, event);
}

bool ReviewDialog::handleKey(QObject* target, QKeyEvent& event)
{
    const int key = event.key();
    if (key == Qt::Key_Escape && target == editor_) {
        closeEditor();
    } else if (key == Qt::Key_Escape && target == batchDate_) {
        batchDate_->clear();
        grid_->setFocus();
    } else if (key == Qt::Key_Escape) {
        // Escape gives up a date being typed. Here it would throw away the whole review, which only the button does.
    } else if (key == Qt::Key_F1) {
        services_.prompts.show({.text = keyList(), .icon = Message::Icon::None});
    } else if (key == Qt::Key_F2 && (target == editor_ || batchDate_->isBlank())) {
        enterDate(lastValidDate_);
    } else if (event.keyCombination() == (Qt::SHIFT | Qt::Key_F3)) {
        openEditor(rows_[grid_->currentRow()].date);
    } else if (event.keyCombination() == (Qt::CTRL | Qt::Key_F5)) {
        updateBatch();
    } else if (key == Qt::Key_F5) {
        batchDate_->setDate(lastValidDate_);
    } else if (key >= Qt::Key_0 && key <= Qt::Key_9 && target == grid_ && grid_->currentColumn() == Date) {
        openEditor({});
        QApplication::sendEvent(editor_, &event);
    } else {
        return false;
    }
    return true;
}

void ReviewDialog::openEditor(OptionalDate date)
{
    grid_->setCurrentCell(grid_->currentRow(), Date);
    QRect cell = grid_->visualRect(grid_->currentIndex());
    cell.moveTopLeft(grid_->viewport()->mapTo(this, cell.topLeft()));
    editor_->setGeometry(cell);
    editor_->setDate(date);
    editor_->show();
    editor_->raise();
    editor_->setFocus();
    // A date must be entered or given up first, or a click would go on without it.
    for (QWidget* widget : std::as_const(closedWhileTyping_))
        widget->setEnabled(false);
    tipTimer_.start(millisecondsPerTip);
    blinkTimer_.start(millisecondsPerBlink);
}

void ReviewDialog::closeEditor()
{
    for (QWidget* widget : std::as_const(closedWhileTyping_))
        widget->setEnabled(true);
    if (focusWidget() == editor_)
        grid_->setFocus();
    editor_->hide();
    tipTimer_.stop();
    blinkTimer_.stop();
    tip_ = 0;
    tipLabel_->setText(restingTip);
}

void ReviewDialog::enterTypedDate()
{
    const OptionalDate date = editor_->date();
    if (date > resetDate_ && date >= earliestImportDate)
        return enterDate(*date);
    lastDateLabel_->setText("התאריך האחרון לא תקף");
    if (date < earliestImportDate)
        services_.prompts.warn(" DD/MM/YY : נא להקפיד על פורמט תאריך תקין ");
    else
        warnTooEarly(resetDate_.addDays(1));
    editor_->selectAll();
}

void ReviewDialog::enterDate(QDate date)
{
    closeEditor();
    int row = grid_->currentRow();
    setDate(row, date);
    lastValidDate_ = date;
    showLastDate();
    do
        row = (row + 1) % grid_->rowCount();
    while (grid_->isRowHidden(row));
    grid_->setCurrentCell(row, Date);
}

void ReviewDialog::setDate(int row, QDate date)
{
    rows_[row].date = date;
    rows_[row].ignored = Ignored::No;
    showMarks(row);
    grid_->item(row, Date)->setText(formatDate(date));
    grid_->item(row, Date)->setBackground(correctedColour);
}

void ReviewDialog::updateBatch()
{
    Prompts& prompts = services_.prompts;
    const OptionalDate date = batchDate_->date();
    if (date < earliestImportDate)
        return prompts.warn(
            "נא להקפיד על פורמט תקין (משמאל לימין) : שנה/חודש/יום\nועל טווח בין 1.1.1980 לבין 31.12.9999");
    if (date <= resetDate_)
        return warnTooEarly(lastValidDate_);
    lastValidDate_ = *date;
    const auto marks = askRowsToUpdate(this);
    if (!marks)
        return prompts.inform("לא היתה בקשה לעדכונים");
    int updated = 0;
    for (int row = 0; row < grid_->rowCount(); ++row) {
        // Only the rows of this update stand out afterwards.
        grid_->item(row, Date)->setBackground({});
        if (marks->contains(rows_[row].ignored)) {
            setDate(row, *date);
            // The row after the last one updated is the current one.
            grid_->setCurrentCell((row + 1) % grid_->rowCount(), Date);
            ++updated;
        }
    }
    batchDate_->clear();
    grid_->setFocus();
    prompts.inform(updated == 0 ? u".לא בוצעו כל עדכונים"_s : u"סה''כ עדכונים : %1"_s.arg(updated));
}

void ReviewDialog::warnTooEarly(QDate proposal)
{
    services_.prompts.warn(
        u";התאריך שהוזן מוקדם יותר משורת האיפוס\nנא להזין תאריך החל מ-%1 ואילך"_s.arg(formatDate(proposal)));
}

void ReviewDialog::showLastDate()
{
    lastDateLabel_->setText("תאריך אחרון : " + formatDate(lastValidDate_));
}

void ReviewDialog::accept()
{
    std::optional<int> firstEarly;
    // Rows to be imported show whether their dates may be; the colours of ignored rows stay as they were.
    for (int row = 0; row < grid_->rowCount(); ++row) {
        if (rows_[row].ignored != Ignored::No)
            continue;
        const bool isEarly = rows_[row].date <= resetDate_;
        grid_->item(row, Date)->setBackground(isEarly ? QBrush(earlyColour) : QBrush());
        if (isEarly)
            firstEarly = firstEarly.value_or(row);
    }
    if (!firstEarly) {
        warnOfLongAmounts();
        return Dialog::accept();
    }
    rowType_->setCurrentIndex(0);
    services_.prompts.warn(twoLines(u".חלק מהתאריכים מוקדמים משורת האיפוס; נא לשנותם בהתאם"_s,
                                    u".לנוחותך, תאריכים אלה הוארו בצבע כתום"_s, 70));
    grid_->setCurrentCell(*firstEarly, Date);
    grid_->setFocus();
}

void ReviewDialog::warnOfLongAmounts()
{
    // An amount of more than ten whole digits is told of, with its row, and the review goes on.
    constexpr int longestWholePart = 10;
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const Line& line = *rows_[row].line;
        const QString description = u" תאריך: "_s + formatDate(rows_[row].date) + u" פרטים: "_s + line.detail;
        for (const auto& [amount, message] : {std::pair(line.in, u" .סכום ההכנסה - נתון לא חוקי "_s),
                                              std::pair(line.out, u" .סכום ההוצאה - נתון לא חוקי "_s)}) {
            if (formatPlainAmount(amount).section(u'.', 0, 0).size() > longestWholePart)
                services_.prompts.warn(message + u'\n' + description);
        }
    }
}

} // namespace pekova
