#include "ledger/ui/CellEditor.h"

#include "ledger/ui/GridView.h"
#include "widgets/DateBox.h"
#include "widgets/Fields.h"
#include "widgets/Theme.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QScrollBar>

namespace pekova {

bool keepsCellText(const QKeyEvent& key)
{
    return key.text().front() <= u' ' || key.text() == u"^"_s;
}

namespace {

// The text box opens as high as its cell, and is 23 pixels (345 twips) high once the user types in it. It grows by its
// list of suggestions: by 14 pixels (210 twips) for each, and by 23 for a single one.
constexpr int typedPixels = 23;
constexpr int suggestionPixels = 14;
constexpr int singleSuggestionPixels = 23;

const DateBoxOptions inCell{.onLeave = DateBoxOptions::Leave::Nothing,
                            .calendarButton = false,
                            .completesYear = true,
                            .shortYear = true,
                            .takesOnlyDateKeys = true};

} // namespace

CellEditor::CellEditor(Services services, GridView& grid)
    : QObject(&grid), grid_(grid), textBox_(named<QLineEdit>(u"txtCell"_s, grid.viewport())),
      dateBox_(new DateBox(services, u"txtCellMasked"_s, inCell, grid.viewport())),
      suggestions_(named<QListWidget>(u"lstSuggestions"_s, textBox_))
{
    for (QLineEdit* box : {textBox_, static_cast<QLineEdit*>(dateBox_)}) {
        theme::setLook(box, "cell");
        box->hide();
        box->installEventFilter(this);
    }
    dateBox_->setLayoutDirection(Qt::LeftToRight);
    dateBox_->setAlignment(Qt::AlignCenter);
    theme::setLook(suggestions_, "suggestions");
    suggestions_->setFocusPolicy(Qt::NoFocus);
    suggestions_->setFocusProxy(textBox_);
    suggestions_->setUniformItemSizes(true);
    suggestions_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    suggestions_->setAttribute(Qt::WA_NoMousePropagation);
    suggestions_->hide();
    grid.viewport()->installEventFilter(this);

    connect(grid.horizontalHeader(), &QHeaderView::sectionResized, this, &CellEditor::place);
    // A text box over the window does not scroll with the grid's cells by itself.
    for (const QScrollBar* bar : {grid.horizontalScrollBar(), grid.verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &CellEditor::place);
    connect(textBox_, &QLineEdit::textEdited, this, &CellEditor::refillSuggestions);
    connect(suggestions_, &QListWidget::itemClicked, this, [this](const QListWidgetItem* item) {
        textBox_->setText(item->text());
        emit suggestionClicked();
    });
}

void CellEditor::openText(const QString& text, Qt::LayoutDirection direction, Suggest suggest, int suggestionRows,
                          bool suggestsAtOnce)
{
    suggest_ = std::move(suggest);
    suggestionRows_ = suggestionRows;
    textBox_->setLayoutDirection(direction);
    textBox_->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    textBox_->setText(text);
    isTyped_ = false;
    open(textBox_);
    if (suggestsAtOnce)
        refillSuggestions();
}

void CellEditor::keepSuggestionsBelow(bool below)
{
    keepsBelow_ = below;
    // Below the grid the list lies over the window, as a list that drops down does.
    QWidget* parent = below ? grid_.window() : grid_.viewport();
    if (textBox_->parentWidget() != parent)
        textBox_->setParent(parent);
}

void CellEditor::openDate(OptionalDate date)
{
    dateBox_->setDate(date);
    open(dateBox_);
}

void CellEditor::open(QLineEdit* box)
{
    box_ = box;
    grid_.scrollTo(grid_.currentIndex());
    box->setFont(grid_.font());
    place();
    box->show();
    box->raise();
    // Whoever returns the focus to the grid returns it to what is being typed.
    grid_.setFocusProxy(box);
    box->setFocus();
    box->end(false);
}

void CellEditor::type(const QKeyEvent& key)
{
    QKeyEvent typed(QEvent::KeyPress, key.key(), key.modifiers(), key.text());
    QCoreApplication::sendEvent(box_, &typed);
}

void CellEditor::setText(const QString& text)
{
    box_->setText(text);
    showSuggestions(false);
}

void CellEditor::close()
{
    if (!box_)
        return;
    grid_.setFocusProxy(nullptr);
    if (grid_.window()->focusWidget() == box_)
        grid_.setFocus();
    std::exchange(box_, nullptr)->hide();
    showSuggestions(false);
}

void CellEditor::yieldFocus()
{
    grid_.setFocusProxy(nullptr);
    grid_.setFocus();
}

QString CellEditor::text() const
{
    return box_->text();
}

OptionalDate CellEditor::date() const
{
    return box_ == dateBox_ ? dateBox_->date() : std::nullopt;
}

void CellEditor::place()
{
    if (!box_)
        return;
    QRect cell = grid_.visualRect(grid_.currentIndex());
    if (box_ == textBox_ && isTyped_)
        cell.setHeight(typedPixels);
    if (box_ == textBox_ && isTyped_ && !keepsBelow_) {
        // Over the last row in view, the taller box rises by what it would lose below the grid.
        const int hidden = cell.bottom() - (grid_.viewport()->height() - 1);
        cell.translate(0, -std::clamp(hidden, 0, std::max(cell.top(), 0)));
    }
    box_->setGeometry(cell.translated(grid_.viewport()->mapTo(box_->parentWidget(), QPoint())));
    if (box_ == textBox_ && !suggestions_->isHidden())
        placeSuggestions();
}

void CellEditor::refillSuggestions()
{
    isTyped_ = true;
    suggestions_->clear();
    if (suggest_)
        suggestions_->addItems(suggest_(textBox_->text()));
    showSuggestions(suggestions_->count() > 0);
    place();
}

/// The list lies inside the editor, below the text, or above it where the grid has no room below and the list may not
/// run past it.
void CellEditor::placeSuggestions()
{
    suggestions_->setFont(grid_.font());
    const QRect cell = textBox_->geometry();
    const int count = std::min(suggestions_->count(), suggestionRows_);
    const int entry = suggestionPixels;
    for (int row = 0; row < suggestions_->count(); ++row)
        suggestions_->item(row)->setSizeHint({0, entry});
    const int wanted = count == 1 ? std::max(singleSuggestionPixels, entry) : count * entry;
    const int roomBelow = grid_.viewport()->height() - cell.bottom() - 1;
    const bool growsDown = keepsBelow_ || wanted <= roomBelow || roomBelow >= cell.top();
    const int list = keepsBelow_ ? wanted : std::min(wanted, growsDown ? roomBelow : cell.top());
    textBox_->setGeometry(cell.adjusted(0, growsDown ? 0 : -list, 0, growsDown ? list : 0));
    textBox_->setTextMargins(0, growsDown ? 0 : list, 0, growsDown ? list : 0);
    const int frame = 2;
    suggestions_->setGeometry(frame, growsDown ? cell.height() - frame : frame, cell.width() - 2 * frame, list);
}

void CellEditor::showSuggestions(bool shown)
{
    suggestions_->setVisible(shown);
    if (!shown)
        textBox_->setTextMargins(0, 0, 0, 0);
    // While it suggests, the text box is as pale yellow as its list. A new look gives it the window's font again.
    theme::setLook(textBox_, shown ? "suggestingCell" : "cell");
    textBox_->setFont(grid_.font());
}

bool CellEditor::stepInSuggestions(const QKeyEvent& key)
{
    if (suggestions_->isHidden() || (key.key() != Qt::Key_Up && key.key() != Qt::Key_Down))
        return false;
    const int step = key.key() == Qt::Key_Down ? 1 : -1;
    suggestions_->setCurrentRow(std::clamp(suggestions_->currentRow() + step, 0, suggestions_->count() - 1));
    textBox_->setText(suggestions_->currentItem()->text());
    return true;
}

bool CellEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == grid_.viewport())
        place();
    if (watched != box_)
        return false;
    if (event->type() == QEvent::MouseButtonDblClick) {
        emit doubleClicked();
        return !isOpen();
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    return stepInSuggestions(key) || keyHandler_(key);
}

} // namespace pekova
