#include "converter/FieldText.h"

#include "converter/HebrewText.h"
#include "workbook/TypedInput.h"

#include <QVarLengthArray>

namespace pekova {
namespace {

constexpr QChar quote = u'"';

/// The mark inside an abbreviation such as בע"מ neither opens nor closes anything.
bool isInAbbreviation(QStringView line, qsizetype at)
{
    return at > 0 && at + 1 < line.size() && isHebrewLetter(line[at - 1]) && isHebrewLetter(line[at + 1]);
}

bool isDoubled(QStringView line, qsizetype at)
{
    return at + 1 < line.size() && line[at + 1] == quote;
}

/// The mark that closes the one at the given place; -1 when it is left open.
qsizetype closingQuote(QStringView line, qsizetype opening)
{
    for (auto at = line.indexOf(quote, opening + 1); at >= 0; at = line.indexOf(quote, at + 1)) {
        if (isDoubled(line, at))
            ++at;
        else if (!isInAbbreviation(line, at))
            return at;
    }
    return -1;
}

} // namespace

QStringList splitQuotedLine(QStringView line, QChar delimiter)
{
    QStringList fields;
    fields.reserve(line.count(delimiter) + 1);
    // Gathered a character at a time, and made a string once it is whole.
    QVarLengthArray<QChar, 128> field;
    const auto endField = [&] {
        fields.push_back(field.isEmpty() ? QString() : QString(field.constData(), field.size()));
        field.clear();
    };
    qsizetype protectedUpTo = -1;
    for (qsizetype at = 0; at < line.size(); ++at) {
        const bool isProtected = at <= protectedUpTo;
        if (line[at] == delimiter && !isProtected) {
            endField();
        } else if (line[at] != quote) {
            field.append(line[at]);
        } else if (!isProtected && field.size() == 1 && field.front() == u'=') {
            // ="0012" is how some banks write a plain value.
            field.clear();
            protectedUpTo = closingQuote(line, at);
        } else if (isDoubled(line, at) && (isProtected || !field.isEmpty())) {
            field.append(line[++at]);
        } else if (!isProtected && !isInAbbreviation(line, at)) {
            protectedUpTo = closingQuote(line, at);
        }
    }
    endField();
    return fields;
}

QString cleanFieldText(QString field, bool reverseHebrew)
{
    if (field.size() >= 2 && field.startsWith(quote) && field.endsWith(quote))
        field = field.sliced(1, field.size() - 2).replace(u"\"\""_s, u"\""_s);
    // Commas and dashes would split an amount or a date into runs, and those would change places.
    if (!reverseHebrew || numberInField(field) || dateInField(field))
        return field;
    return reverseHebrewText(field);
}

} // namespace pekova
