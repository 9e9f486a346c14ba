#include "converter/HebrewText.h"

#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace pekova {
namespace {

constexpr int dosAlef = 128;
constexpr int windowsAlef = 224;
constexpr int letterCount = 27;

enum class CharacterKind { Hebrew, Number, Latin, Space, Other };

CharacterKind kindOf(QChar c, std::optional<CharacterKind> previous)
{
    using enum CharacterKind;
    if (isHebrewLetter(c))
        return Hebrew;
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
        return Latin;
    if ((c >= u'0' && c <= u'9') || c == u'.')
        return previous == Latin ? Latin : Number;
    if (c == u' ')
        return previous == Latin ? Latin : Space;
    return c == u'/' && previous == Number ? Number : Other;
}

QChar mirrored(QChar c)
{
    return c == u'(' || c == u')' ? c.mirroredChar() : c;
}

/// The character of each of the 256 bytes; a byte that the code page leaves undefined stands for itself.
QString charactersOf(const char* codePage)
{
    QString characters;
    for (int byte = 0; byte < 256; ++byte) {
        QStringDecoder decoder(codePage);
        const QString text = decoder.decode(QByteArray(1, char(byte)));
        const bool isDefined = text.size() == 1 && text[0] != QChar::ReplacementCharacter;
        characters += isDefined && byte >= dosAlef ? text[0] : QChar(byte);
    }
    return characters;
}

const QString& windowsCharacters()
{
    static const QString characters = charactersOf("windows-1255");
    return characters;
}

} // namespace

QString reverseHebrewText(QStringView text)
{
    // Filled from its end: each run goes before those that came earlier.
    QString reversed(text.size(), u' ');
    auto runBegin = reversed.end();
    auto runEnd = runBegin;
    std::optional<CharacterKind> runKind;
    const auto closeRun = [&] {
        if (runKind != CharacterKind::Hebrew)
            std::reverse(runBegin, runEnd);
        runEnd = runBegin;
    };
    for (const QChar c : text) {
        const CharacterKind kind = kindOf(c, runKind);
        if (kind != runKind)
            closeRun();
        runKind = kind;
        *--runBegin = mirrored(c);
    }
    closeRun();
    return std::move(reversed).simplified();
}

QByteArray dosHebrewToWindows(QByteArray bytes)
{
    for (char& byte : bytes)
        if (const int letter = uchar(byte) - dosAlef; letter >= 0 && letter < letterCount)
            byte = char(windowsAlef + letter);
    return bytes;
}

QString repairCrtvText(QString text)
{
    const QStringView misread = QStringView(windowsCharacters()).sliced(dosAlef, letterCount);
    for (QChar& c : text)
        if (const auto letter = misread.indexOf(c); letter >= 0)
            c = windowsCharacters()[windowsAlef + letter];
    return text;
}

QString repairRivhitText(QString text)
{
    // Qt's table has the Greek mu where Windows, which did the damage, has the micro sign.
    static const QString dosCharacters = charactersOf("IBM862").replace(u'\u03BC', u'\u00B5');
    for (QChar& c : text)
        if (const auto byte = dosCharacters.indexOf(c, dosAlef + letterCount); byte >= 0)
            c = windowsCharacters()[byte];
    return text;
}

QString repairEruitText(const QString& text)
{
    QString repaired;
    for (const QChar c : text) {
        if (isHebrewLetter(c)) {
            repaired += c;
            continue;
        }
        for (const uchar byte : {c.cell(), c.row()})
            if (byte != 0)
                repaired += windowsCharacters()[byte];
    }
    return repaired;
}

} // namespace pekova
