#pragma once

#include "core/Dates.h"
#include "core/Services.h"

#include <QObject>

class QKeyEvent;
class QLineEdit;
class QListWidget;

namespace pekova {

class DateBox;
class GridView;

/// Whether the key that opens a cell's editor leaves it holding what the cell shows: a blank, Backspace and "^" do,
/// and any other key replaces it.
bool keepsCellText(const QKeyEvent& key);

/// The text box or date box that lies over a grid's current cell; the text box grows by the list of suggestions. It
/// changes nothing by itself: its owner takes the text and closes it.
class CellEditor : public QObject {
    Q_OBJECT

public:
    using Suggest = std::function<QStringList(const QString& typed)>;
    /// Sees every key first, but for those of the suggestions; true when it used the key.
    using KeyHandler = std::function<bool(const QKeyEvent&)>;

    CellEditor(Services services, GridView& grid);

    void setKeyHandler(KeyHandler handler) { keyHandler_ = std::move(handler); }
    /// With `below`, the text box keeps to its cell and its list opens below it even past the grid's bottom.
    void keepSuggestionsBelow(bool below);

    /// With `suggestsAtOnce` its text is looked up as it opens, as any text that it changes to is.
    void openText(const QString& text, Qt::LayoutDirection direction, Suggest suggest = {}, int suggestionRows = 0,
                  bool suggestsAtOnce = false);
    void openDate(OptionalDate date);
    /// Hands the open box the key that opened it.
    void type(const QKeyEvent& key);
    void setText(const QString& text);
    /// Closes it and gives the grid the focus.
    void close();
    /// Gives the grid the focus, and leaves the box open over the cell.
    void yieldFocus();

    bool isOpen() const { return box_; }
    QString text() const;
    /// Empty unless the date box is open and holds a date.
    OptionalDate date() const;

signals:
    void doubleClicked();
    void suggestionClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open(QLineEdit* box);
    void place();
    void refillSuggestions();
    void placeSuggestions();
    void showSuggestions(bool shown);
    bool stepInSuggestions(const QKeyEvent& key);

    GridView& grid_;
    QLineEdit* textBox_;
    DateBox* dateBox_;
    QListWidget* suggestions_;
    QLineEdit* box_ = nullptr;
    KeyHandler keyHandler_;
    Suggest suggest_;
    int suggestionRows_ = 0;
    /// The user has changed the text since the box opened.
    bool isTyped_ = false;
    bool keepsBelow_ = false;
};

} // namespace pekova
