#include "accounts/ui/CreditPeriodsGrid.h"

#include "accounts/CreditLines.h"
#include "core/Amounts.h"
#include "platform/Failure.h"
#include "widgets/DateBox.h"
#include "widgets/Fields.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>

namespace pekova {

namespace {

// 300 twips high and 1500 wide, at fifteen to a pixel.
constexpr int rowHeightPixels = 20;
constexpr int columnWidthPixels = 100;
constexpr int mostDigits = 8;

bool isDigit(const QString& text)
{
    return text.size() == 1 && text[0] >= u'0' && text[0] <= u'9';
}

bool isPrintable(const QKeyEvent& key)
{
    return !key.text().isEmpty() && key.text()[0].isPrint() && !(key.modifiers() & Qt::ControlModifier);
}

QString creditText(const CreditDraft& period)
{
    return period.credit ? formatWholeSum(*period.credit) : QString();
}

DateBox* cellDateBox(Services services, bool refusesImpossibleDigits, QWidget* parent)
{
    // Only the start date's digits are checked as they are typed; the end date's wait for the cell to be left.
    return new DateBox(services, u"txtCellMasked"_s,
                       {.onLeave = DateBoxOptions::Leave::Nothing,
                        .calendarButton = false,
                        .shortYear = true,
                        .refusesImpossibleDigits = refusesImpossibleDigits},
                       parent);
}

} // namespace

CreditPeriodsGrid::CreditPeriodsGrid(Services services, DataFile& file, std::function<double()> mainCredit)
    : QTableWidget(0, ColumnCount), services_(services), file_(file), mainCredit_(std::move(mainCredit)),
      creditBox_(named<QLineEdit>(u"txtCellMasked"_s, viewport())), startBox_(cellDateBox(services, true, viewport())),
      endBox_(cellDateBox(services, false, viewport()))
{
    setObjectName("MSHFlexGrid1");
    setHorizontalHeaderLabels({"ID", "קרדיט", "תאריך התחלה", "תאריך סיום"});
    hideColumn(Id);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (const int column : {Credit, StartDate, EndDate})
        setColumnWidth(column, std::max(columnWidthPixels, horizontalHeader()->sectionSizeHint(column)));
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(rowHeightPixels);
    setAlternatingRowColors(true);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    for (QLineEdit* box : {creditBox_, static_cast<QLineEdit*>(startBox_), static_cast<QLineEdit*>(endBox_)}) {
        box->hide();
        box->installEventFilter(this);
    }
    connect(this, &QTableWidget::currentCellChanged, this, &CreditPeriodsGrid::stateChanged);
    reload(services_.settings.creditPeriodShown);
}

void CreditPeriodsGrid::reload(std::optional<qint64> currentId)
{
    if (currentId)
        services_.settings.creditPeriodShown = currentId;
    const CreditLines stored = CreditLines::load(file_);
    periods_.clear();
    for (const CreditPeriod& period : stored.periods)
        periods_.push_back({period.id, period.credit, period.startDate, period.endDate});
    showPeriods(rowOf(currentId));
}

int CreditPeriodsGrid::rowOf(std::optional<qint64> id) const
{
    const auto found = std::ranges::find(periods_, id, &CreditDraft::id);
    return found == periods_.end() ? std::max(0, currentRow()) : int(found - periods_.begin());
}

void CreditPeriodsGrid::showPeriods(int row)
{
    const int column = std::max<int>(currentColumn(), Credit);
    setRowCount(int(periods_.size()));
    for (int each = 0; const CreditDraft& period : periods_) {
        setItem(each, Credit, new QTableWidgetItem(creditText(period)));
        setItem(each, StartDate, new QTableWidgetItem(formatDate(period.startDate)));
        setItem(each++, EndDate, new QTableWidgetItem(formatDate(period.endDate)));
    }
    setEnabled(!periods_.empty());
    setCurrentCell(std::min(row, rowCount() - 1), column);
    emit stateChanged();
}

bool CreditPeriodsGrid::canDelete() const
{
    return !editor_ && currentRow() >= 0 && currentRow() < int(periods_.size()) && periods_[size_t(currentRow())].id;
}

void CreditPeriodsGrid::addPeriod()
{
    if (!finishEdit() || !leaveRow())
        return;
    periods_.emplace_back();
    showPeriods(int(periods_.size()) - 1);
    setCurrentCell(currentRow(), Credit);
    startEdit({});
}

void CreditPeriodsGrid::deletePeriod()
{
    if (!canDelete() || !services_.prompts.askYesNo(u"האם אתה בטוח שברצונך למחוק את תקרת האשראי המסומנת ?"_s))
        return;
    guarded(services_.prompts, [this] {
        deleteCreditPeriod(file_, *periods_[size_t(currentRow())].id);
        reload({});
    });
    setFocus();
}

void CreditPeriodsGrid::startEdit(const QString& typed)
{
    if (currentRow() < 0)
        return;
    const CreditDraft& period = periods_[size_t(currentRow())];
    if (currentColumn() == Credit) {
        editor_ = creditBox_;
        creditBox_->setText(creditText(period));
    } else {
        DateBox* box = currentColumn() == StartDate ? startBox_ : endBox_;
        editor_ = box;
        box->setDate(currentColumn() == StartDate ? period.startDate : period.endDate);
    }
    // Any character opens the editor on itself; only digits can be typed after it.
    if (!typed.isEmpty() && typed[0] > u' ')
        editor_->setText(typed);
    updateGeometries();
    editor_->show();
    editor_->setFocus();
    editor_->end(false);
    emit stateChanged();
}

void CreditPeriodsGrid::updateGeometries()
{
    QTableWidget::updateGeometries();
    if (editor_)
        editor_->setGeometry(visualRect(currentIndex()));
}

void CreditPeriodsGrid::hideEditor()
{
    QLineEdit* editor = std::exchange(editor_, nullptr);
    if (window()->focusWidget() == editor)
        setFocus();
    editor->hide();
}

void CreditPeriodsGrid::cancelEdit()
{
    hideEditor();
    guarded(services_.prompts, [this] { reload({}); });
}

bool CreditPeriodsGrid::storeTyped()
{
    return !editor_ || editor_->text().isEmpty() || finishEdit();
}

bool CreditPeriodsGrid::finishEdit()
{
    if (!editor_)
        return true;
    const int row = currentRow();
    CreditDraft period = periods_[size_t(row)];
    try {
        if (currentColumn() == Credit)
            period.setCredit(creditBox_->text(), mainCredit_());
        else if (currentColumn() == StartDate)
            period.setStartDate(startBox_->date());
        else
            period.setEndDate(endBox_->date());

        if (period.isComplete()) {
            reload(storeCreditPeriod(file_, period));
        } else {
            periods_[size_t(row)] = period;
            showPeriods(row);
        }
    } catch (const Failure& refusal) {
        editor_->setFocus();
        services_.prompts.warn(refusal.message());
        return false;
    }
    hideEditor();
    emit stateChanged();
    return true;
}

bool CreditPeriodsGrid::leaveRow()
{
    if (currentRow() < 0 || periods_[size_t(currentRow())].isComplete())
        return true;
    if (!services_.prompts.askYesNo(u"בשורה החדשה חסרים פרטים, האם ברצונך לבטל את השורה?"_s)) {
        setFocus();
        return false;
    }
    return guarded(services_.prompts, [this] { reload({}); });
}

void CreditPeriodsGrid::moveToColumn(int column)
{
    if (column >= Credit && column <= EndDate)
        moveTo(currentRow(), column);
}

void CreditPeriodsGrid::moveTo(int row, int column)
{
    if (row < 0 || row >= rowCount())
        return;
    // Storing a period sorts the rows again, so the row to go to is known by its id.
    const bool staysInRow = row == currentRow();
    const std::optional<qint64> id = periods_[size_t(row)].id;
    const bool wasEditing = editor_ != nullptr;
    if (!finishEdit())
        return;
    if (staysInRow || leaveRow())
        setCurrentCell(staysInRow ? currentRow() : rowOf(id), column);
    else if (wasEditing)
        startEdit({});
}

bool CreditPeriodsGrid::editorKeyPressed(const QKeyEvent& key)
{
    const int column = currentColumn();
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        moveToColumn(std::min<int>(column + 1, EndDate));
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // Without a column to go to, the arrow moves the caret.
        const int next = key.key() == Qt::Key_Left ? column + 1 : column - 1;
        if (next < Credit || next > EndDate)
            return false;
        moveToColumn(next);
        return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        moveTo(currentRow() + (key.key() == Qt::Key_Up ? -1 : 1), column);
        return true;
    case Qt::Key_Escape:
        cancelEdit();
        return true;
    default:
        const bool isFull = editor_->text().size() >= mostDigits && !editor_->hasSelectedText();
        return isPrintable(key) && (!isDigit(key.text()) || isFull);
    }
}

bool CreditPeriodsGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != editor_)
        return QTableWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        if (!editorKeyPressed(*static_cast<QKeyEvent*>(event)))
            return false;
        event->accept();
        return true;
    }
    if (event->type() == QEvent::FocusOut && isLeavingField(*static_cast<QFocusEvent*>(event))) {
        // A message must not open in the middle of a change of focus.
        QTimer::singleShot(0, this, [this] {
            if (editor_ && isVisible() && window()->focusWidget() != editor_)
                finishEdit();
        });
    }
    return false;
}

bool CreditPeriodsGrid::event(QEvent* event)
{
    // Tab goes through the row, and only from its last cell on to the buttons.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab &&
        currentColumn() < EndDate) {
        moveToColumn(currentColumn() + 1);
        return true;
    }
    return QTableWidget::event(event);
}

void CreditPeriodsGrid::keyPressEvent(QKeyEvent* event)
{
    // A key that the open editor had no use for.
    if (editor_)
        return;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Left:
        return moveToColumn(currentColumn() + 1);
    case Qt::Key_Right:
        return moveToColumn(currentColumn() - 1);
    case Qt::Key_Up:
        return moveTo(currentRow() - 1, currentColumn());
    case Qt::Key_Down:
        return moveTo(currentRow() + 1, currentColumn());
    case Qt::Key_Backspace:
        return startEdit({});
    default:
        return isPrintable(*event) ? startEdit(event->text()) : event->ignore();
    }
}

void CreditPeriodsGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex cell = indexAt(event->pos());
    moveTo(cell.row(), cell.column());
}

void CreditPeriodsGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!editor_ && indexAt(event->pos()) == currentIndex())
        startEdit({});
}

} // namespace pekova
