#include "widgets/DateTyping.h"

#include <QStringList>

namespace pekova {

bool validateDateKeystroke(const QString& text, int caret, QChar typed)
{
    const QString candidate = QString(text).insert(caret, typed);
    if (!typed.isDigit() || candidate.size() > 8)
        return true;

    QString shape = candidate;
    for (QChar& character : shape)
        character = character.isDigit() ? u'9' : character;
    const int day = candidate.section(u'/', 0, 0).toInt();
    const int month = candidate.section(u'/', 1, 1).toInt();
    const bool dayInRange = day >= 1 && day <= 31;

    if (shape == u"9")
        return day < 4;
    if (shape == u"99")
        return dayInRange;
    if (shape == u"99/")
        return day <= 31;
    if (shape == u"99/9")
        return dayInRange && month < 2;
    // A digit of a full date is being retyped, and the rest is judged when the date is whole again.
    if (shape == u"9/99/99" || shape == u"99/9/99")
        return true;
    static const QStringList withDayAndMonth = {"99/99", "99/99/", "9/9/99", "9/99/9", "99/9/9", "99/99/9", "99/99/99"};
    return withDayAndMonth.contains(shape) && dayInRange && month >= 1 && month <= 12;
}

} // namespace pekova
