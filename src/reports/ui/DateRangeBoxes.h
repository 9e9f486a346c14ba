#pragma once

#include "core/Services.h"
#include "reports/DateRange.h"

#include <QWidget>

namespace pekova {

class DateBox;

struct DateRangeOptions {
    /// Ends the boxes' names, txtFrom and txtTo, where a window has several ranges.
    QString nameSuffix;
    /// The caption over the end box, where a window's has its own blanks.
    QString endLabel = u"עד תאריך:"_s;
    /// For a box that is left with something that is no date.
    QString invalidStart = u"תאריך ההתחלה אינו חוקי"_s;
    QString invalidEnd = u"תאריך הסיום אינו חוקי"_s;
    QString reversed = u"תאריך הסיום מאוחר מתאריך ההתחלה"_s;
    /// "12/03/" is that day of this year.
    bool completesYear = true;
    /// Enter in the start box goes on to the end box.
    bool startEnterMovesOn = true;
    /// The end box takes Enter only on a whole date: it adds no year, and the focus stays.
    bool endTakesOnlyWholeDates = false;
    /// Tab in the end box goes back to the start box (or where leadEndTo says), with the year added as on Enter.
    bool tabReturnsToStart = false;
    /// What the button that shows the report refuses is said in a box that reads from left to right.
    bool refusalsReadLeftToRight = false;
    /// The boxes take no keys but digits and those that edit or leave a date (DateBoxOptions).
    bool takesOnlyDateKeys = false;
};

/// The start and the end of a report, side by side under their captions.
class DateRangeBoxes : public QWidget {
    Q_OBJECT

public:
    explicit DateRangeBoxes(Services services, const DateRangeOptions& options = {});

    void setRange(DateRange range);
    /// Empty when a date is missing or the range is reversed; the user was then told, and the box has the focus.
    std::optional<DateRange> requireRange();

    DateBox& from() const { return *from_; }
    DateBox& to() const { return *to_; }
    /// Where the end box leads, on Tab and on Enter over what is no date, in place of the start box.
    void leadEndTo(DateBox& next) { endLeadsTo_ = &next; }
    /// While the button is disabled, Enter in the end box does nothing at all: the text stays as typed.
    void takeEnterOnlyWhileEnabled(const QWidget& button);

signals:
    /// Enter was pressed on a date in the end box.
    void entered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Services services_;
    QString reversed_;
    bool refusalsReadLeftToRight_;
    DateBox* from_;
    DateBox* to_;
    DateBox* endLeadsTo_;
    bool tabReturnsToStart_;
    const QWidget* enterButton_ = nullptr;
};

} // namespace pekova
