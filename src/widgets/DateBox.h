#pragma once

#include "core/Dates.h"
#include "core/Services.h"

#include <QLineEdit>

namespace pekova {

struct DateBoxOptions {
    /// Check: a text that is no date is reported with `invalidMessage` and emptied, and the box takes the focus back.
    enum class Leave { Nothing, Reformat, Check };
    /// PassOn lets the dialog's default button, or the grid, have the key.
    enum class Enter { PassOn, NextField, Nothing };

    Leave onLeave = Leave::Reformat;
    Enter onEnter = Enter::PassOn;
    QString invalidMessage = u"התאריך אינו חוקי"_s;
    /// The button's name is the box's with "Calendar" after it.
    bool calendarButton = true;
    QString calendarTitle = u"בחירת תאריך"_s;
    /// "12/03/" is that day of this year.
    bool completesYear = false;
    /// Shows dd/MM/yy in place of dd/MM/yyyy.
    bool shortYear = false;
    /// On getting the focus a date shows as dd/MM/yy with the caret at its end, to be edited rather than typed over.
    bool focusShowsShortYear = false;
    /// Besides digits, the box takes only the keys that edit or leave a date: Backspace, Delete, Insert, the arrows,
    /// Escape, F2 and F5 to F8. Home, End, the page keys and the editing shortcuts do nothing.
    bool takesOnlyDateKeys = false;
    /// Off: a digit is refused only when the box is full, even where no date could have it.
    bool refusesImpossibleDigits = true;
    /// The slashes measure each change against the last text of whichever box that shares it changed last, in any
    /// window, and not against this box's own.
    bool sharesLastText = false;
};

/// A date typed as digits alone: the box writes the slashes and refuses a digit that no date could have.
class DateBox : public QLineEdit {
    Q_OBJECT

public:
    DateBox(Services services, const QString& name, DateBoxOptions options = {}, QWidget* parent = nullptr);

    /// Empty when the text is no date.
    OptionalDate date() const;
    void setDate(OptionalDate date);
    bool isBlank() const { return text().trimmed().isEmpty(); }
    /// The date; when there is none, shows the message, empties the box and gives it the focus.
    OptionalDate requireDate(const QString& message, bool readsLeftToRight = false);
    void openCalendar();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void enterPressed();
    /// A day was clicked in the calendar.
    void datePicked(QDate date);
    /// The user went on to another field; the text was already tidied.
    void left();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    /// Holds a whole date, as typed or as written out in full.
    bool isFull() const;
    void typeDigit(QChar digit);
    /// A day or a month that has grown to its two digits gets its slash; one that has shrunk to them loses the last.
    void writeSlashes(const QString& changed);
    void pressEnter(QKeyEvent* event);
    void reformat();

    Services services_;
    DateBoxOptions options_;
    QDate lastSet_;
    QString lastText_;
    bool typingDigit_ = false;
    bool focusedByMouse_ = false;
};

} // namespace pekova
