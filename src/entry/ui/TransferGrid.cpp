#include "entry/ui/TransferGrid.h"

#include "classification/ui/KindBox.h"
#include "classification/ui/TypeBox.h"
#include "widgets/AmountBox.h"
#include "widgets/DateBox.h"
#include "widgets/Theme.h"

#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>

namespace pekova {
namespace {

constexpr int titleRows[2] = {0, 4};
constexpr int separatorRow = 3;
constexpr int rowCountOfGrid = 7;
using Widths = std::array<int, TransferGrid::columnCount>;

/// The widths of the columns in pixels; a caption or a usual content that needs more gets more. A screen of exactly
/// 12,000 twips has a set of its own, with the detail at a grid's usual width of 960 twips.
const Widths& givenWidths()
{
    static constexpr Widths wide{33, 75, 90, 95, 333, 90, 90, 127, 180};
    static constexpr Widths narrow{33, 75, 70, 95, 64, 90, 90, 100, 333};
    constexpr int twelveThousandTwips = 800;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->geometry().width() == twelveThousandTwips ? narrow : wide;
}
/// What the cells usually hold, by which their columns are measured.
const std::array<QString, TransferGrid::columnCount> usualContents{
    u"000-"_s, u"00/00/0000"_s, {}, u"00/00/0000"_s, {}, u"000,000.00"_s, u"000,000.00"_s, u"הכנסות לא מוגדר"_s, {}};
/// The least that the detail and the comment keep when the window is narrow.
constexpr int leastDetailWidth = 140;
constexpr int leastCommentWidth = 90;

const char* nameOf(int state)
{
    static constexpr const char* names[] = {"", "current", "editing"};
    return names[state];
}

} // namespace

TransferGrid::TransferGrid(const QStringList& captions, const std::array<QWidget*, 2>& titles)
    : QTableWidget(rowCountOfGrid, columnCount)
{
    setObjectName(u"msfg"_s);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    // The boxes take the focus and Tab; the grid itself only holds them.
    setFocusPolicy(Qt::NoFocus);
    setTabKeyNavigation(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(false);

    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics plain(font());
    const QFontMetrics heavy(bold);
    for (int column = 0; column < columnCount; ++column) {
        const int content =
            usualContents[size_t(column)].isEmpty() ? 0 : plain.horizontalAdvance(usualContents[size_t(column)]) + 16;
        widths_[size_t(column)] =
            std::max({givenWidths()[size_t(column)], heavy.horizontalAdvance(captions[column]) + 16, content});
    }

    for (int line = 0; line < 2; ++line) {
        const int title = titleRows[line];
        setSpan(title, 0, 1, columnCount);
        setCellWidget(title, 0, titles[size_t(line)]);
        titles[size_t(line)]->installEventFilter(this);
        // Captions in white on the titles' colour.
        for (int column = 0; column < columnCount; ++column) {
            auto* caption = new QTableWidgetItem(captions[column]);
            caption->setFlags(Qt::ItemIsEnabled);
            caption->setTextAlignment(Qt::AlignCenter);
            caption->setBackground(theme::accent);
            caption->setForeground(theme::surface);
            caption->setFont(bold);
            setItem(lineRows[size_t(line)] - 1, column, caption);
        }
        setRowHeight(lineRows[size_t(line)] - 1, heavy.height() + 10);
        setRowHeight(lineRows[size_t(line)], plain.height() + 12);
    }
    setSpan(separatorRow, 0, 1, columnCount);
    auto* separator = new QFrame;
    separator->setObjectName(u"frameSeparator"_s);
    theme::setLook(separator, "gridBand");
    setCellWidget(separatorRow, 0, separator);
    separator->installEventFilter(this);
    setRowHeight(separatorRow, 10);

    // A click on a caption or on the gap lands on the line of its block; the gap belongs to the source's.
    connect(this, &QTableWidget::cellPressed, this, [this](int row, int column) {
        const int line = row <= separatorRow ? 0 : 1;
        if (QLineEdit* box = cell(line, column))
            box->setFocus(Qt::MouseFocusReason);
    });

    int least = 2 * frameWidth() + leastDetailWidth + leastCommentWidth;
    for (int column = 0; column < columnCount; ++column)
        if (column != detailColumn && column != commentColumn)
            least += widths_[size_t(column)];
    setMinimumWidth(least);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TransferGrid::setLine(int line, const Cells& cells)
{
    lines_[size_t(line)] = cells;
    for (int column = 0; column < columnCount; ++column) {
        QLineEdit* box = cells[size_t(column)];
        theme::setLook(box, "gridCell");
        // A cell has no room for the buttons of its box; a click or a double click opens the picker or the calculator.
        for (QAction* button : box->actions())
            button->setVisible(false);
        box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        box->setMinimumSize(0, 0);
        setCellWidget(lineRows[size_t(line)], column, box);
        if (auto* type = qobject_cast<TypeBox*>(box))
            connect(type, &TypeBox::picked, this, [this] { typeJustSet_ = true; });
    }
    for (int title : titleRows)
        if (QWidget* frame = cellWidget(title, 0))
            setRowHeight(title, frame->sizeHint().height() + 10);
    fitHeight();
}

void TransferGrid::watchCells()
{
    for (const Cells& cells : lines_) {
        for (QLineEdit* box : cells) {
            box->setProperty("fixedCell", box->isReadOnly());
            // A filter that is installed again acts as the last one installed, which is asked first.
            box->installEventFilter(this);
        }
    }
}

bool TransferGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (!qobject_cast<QLineEdit*>(watched)) {
        // A click on a title row, beside its file, or on the gap lands on the line of its block; the grid would take
        // it for the first column.
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        const auto* band = static_cast<QWidget*>(watched);
        const int x = band->mapTo(viewport(), static_cast<QMouseEvent*>(event)->position().toPoint()).x();
        if (const int column = columnAt(x); column >= 0)
            cell(band == cellWidget(titleRows[1], 0) ? 1 : 0, column)->setFocus(Qt::MouseFocusReason);
        return true;
    }
    auto* box = static_cast<QLineEdit*>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        setState(box, State::Current);
        break;
    case QEvent::FocusOut:
        setState(box, State::Idle);
        break;
    case QEvent::KeyPress:
        return takeKey(box, *static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
        // The type opens its picker on a click, unless one was just chosen.
        if (qobject_cast<TypeBox*>(box)) {
            if (std::exchange(typeJustSet_, false)) {
                box->setFocus(Qt::MouseFocusReason);
                return true;
            }
            letOpen(box);
        }
        break;
    case QEvent::MouseButtonDblClick:
        // An open amount closes, and its calculator's result stays its own, as a typed amount does, until it is left.
        if (auto* amount = qobject_cast<AmountBox*>(box); amount && stateOf(box) == State::Editing) {
            setState(box, State::Current);
            letOpen(box);
            const QSignalBlocker untilLeft(amount);
            amount->openCalculator();
            return true;
        }
        // The kind and the amounts open their pickers.
        if (stateOf(box) != State::Current || isFixed(box))
            break;
        if (qobject_cast<DateBox*>(box) || box->metaObject() == &QLineEdit::staticMetaObject)
            startEditing(box);
        else
            letOpen(box);
        break;
    default:
        break;
    }
    return false;
}

bool TransferGrid::takeKey(QLineEdit* box, const QKeyEvent& key)
{
    const State state = stateOf(box);
    if (state == State::Editing) {
        // Delete closes the editor on an empty cell.
        if (key.key() == Qt::Key_Delete && !(key.modifiers() & ~Qt::KeypadModifier)) {
            setState(box, State::Current);
            box->clear();
            return true;
        }
        // Escape closes the editor and leaves the cell as it was. A changed text is given back by the dialog's own
        // Escape; an unchanged one keeps the key from closing the window.
        if (key.key() != Qt::Key_Escape)
            return false;
        setState(box, State::Current);
        return box->text() == box->property("textBeforeEditing").toString();
    }
    if (state != State::Current)
        return false;
    const auto [line, column] = *placeOf(box);
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    switch (key.key()) {
    case Qt::Key_Home:
    case Qt::Key_End:
        if (modifiers)
            return false;
        cell(line, key.key() == Qt::Key_Home ? 0 : columnCount - 1)->setFocus(Qt::TabFocusReason);
        return true;
    case Qt::Key_Delete:
        // An emptied type keeps its number, and an emptied zero its 0, which are written.
        box->clear();
        return true;
    default:
        break;
    }
    const bool opens = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Backspace ||
                       key.key() == Qt::Key_Space || key.key() == Qt::Key_F2;
    const bool prints = !key.text().isEmpty() && key.text().front().isPrint() &&
                        !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!opens && !prints && !key.matches(QKeySequence::Paste))
        return false;
    if (isFixed(box))
        return true;
    // A kind is only picked, by a double-click: a key says why none can be picked yet, and else does nothing.
    if (auto* kind = qobject_cast<KindBox*>(box)) {
        kind->mayPick();
        return true;
    }
    // The type box opens its picker, on the character that was typed.
    if (auto* type = qobject_cast<TypeBox*>(box)) {
        letOpen(box);
        if (opens)
            type->pick();
        return opens;
    }
    // A paste opens a date on its own text, which takes no pasted text.
    if (opens || (key.matches(QKeySequence::Paste) && qobject_cast<DateBox*>(box))) {
        startEditing(box);
        return true;
    }
    // What is typed replaces the cell's text.
    setState(box, State::Editing);
    box->clear();
    return false;
}

void TransferGrid::startEditing(QLineEdit* box)
{
    setState(box, State::Editing);
    // A date opens as it is typed, dd/mm/yy, unless two digits would name another century; it goes on at its end.
    // A text is read from its start.
    if (auto* date = qobject_cast<DateBox*>(box)) {
        if (const QString typed = formatDateShort(date->date()); date->date() && parseDate(typed) == date->date())
            date->setText(typed);
        date->end(false);
    } else {
        box->setCursorPosition(0);
    }
}

void TransferGrid::setState(QLineEdit* box, State state)
{
    if (stateOf(box) == state)
        return;
    if (state == State::Editing)
        box->setProperty("textBeforeEditing", box->text());
    box->setProperty("cell", nameOf(int(state)));
    // Read only while it is the current cell, which shows no caret; what would change it opens it first.
    box->setReadOnly(isFixed(box) || state == State::Current);
    box->style()->unpolish(box);
    box->style()->polish(box);
    if (state != State::Editing)
        box->deselect();
}

void TransferGrid::letOpen(QLineEdit* box)
{
    box->setReadOnly(isFixed(box));
}

bool TransferGrid::isFixed(const QLineEdit* box)
{
    return box->property("fixedCell").toBool();
}

TransferGrid::State TransferGrid::stateOf(const QLineEdit* box) const
{
    const QString name = box->property("cell").toString();
    return name == u"editing" ? State::Editing : name == u"current" ? State::Current : State::Idle;
}

std::optional<std::pair<int, int>> TransferGrid::placeOf(const QWidget* box) const
{
    for (int line = 0; line < 2; ++line)
        for (int column = 0; column < columnCount; ++column)
            if (cell(line, column) == box)
                return std::pair(line, column);
    return std::nullopt;
}

bool TransferGrid::isCell(const QWidget* widget) const
{
    return placeOf(widget).has_value();
}

void TransferGrid::fitHeight()
{
    int height = 2 * frameWidth();
    for (int row = 0; row < rowCount(); ++row)
        height += rowHeight(row);
    setFixedHeight(height);
}

void TransferGrid::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    spreadColumns();
}

void TransferGrid::spreadColumns()
{
    int rest = viewport()->width();
    for (int column = 0; column < columnCount; ++column)
        if (column != detailColumn && column != commentColumn)
            rest -= widths_[size_t(column)];
    // The detail and the comment share what is left as their given widths do.
    const int givenDetail = givenWidths()[detailColumn];
    const int givenComment = givenWidths()[commentColumn];
    const int comment = std::clamp(rest * givenComment / (givenDetail + givenComment), leastCommentWidth,
                                   std::max(leastCommentWidth, rest - leastDetailWidth));
    const int detail = std::max(leastDetailWidth, rest - comment);
    for (int column = 0; column < columnCount; ++column)
        setColumnWidth(column, column == detailColumn    ? detail
                               : column == commentColumn ? comment
                                                         : widths_[size_t(column)]);
}

} // namespace pekova
