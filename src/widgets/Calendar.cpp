#include "widgets/Calendar.h"

#include "widgets/Dialog.h"
#include "widgets/Fields.h"
#include "widgets/Theme.h"

#include <QCalendarWidget>
#include <QTextCharFormat>

namespace pekova {

OptionalDate pickDate(QWidget* anchor, Services services, OptionalDate fieldDate, const QString& title,
                      CalendarPlace place)
{
    const QDate start = fieldDate.value_or(services.settings.calendarDay.value_or(services.clock.today()));
    Dialog dialog(anchor, "frmCalendar", title);
    auto* month = named<QCalendarWidget>("MonthView1");
    month->setLocale(QLocale(QLocale::Hebrew, QLocale::Israel));
    month->setFirstDayOfWeek(Qt::Sunday);
    month->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    month->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    QTextCharFormat weekend;
    weekend.setForeground(theme::mutedText);
    for (const auto day : {Qt::Friday, Qt::Saturday})
        month->setWeekdayTextFormat(day, weekend);
    month->setWeekdayTextFormat(Qt::Sunday, {});
    month->setSelectedDate(start);
    month->setFixedSize(300, 270);
    QObject::connect(month, &QCalendarWidget::clicked, &dialog, &QDialog::accept);
    QObject::connect(month, &QCalendarWidget::activated, &dialog, &QDialog::accept);

    dialog.body()->setContentsMargins({});
    dialog.body()->addWidget(month);
    dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
    month->setFocus();
    if (place == CalendarPlace::LeftOfCell)
        dialog.placeLeftOfCell(anchor);
    else if (qobject_cast<QLineEdit*>(anchor))
        dialog.placeBeside(anchor);
    services.settings.calendarDay = dialog.run() ? OptionalDate(month->selectedDate()) : std::nullopt;
    return services.settings.calendarDay;
}

} // namespace pekova
