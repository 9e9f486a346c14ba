#include "platform/IniFile.h"

#include "platform/Marker.h"
#include "platform/TextFile.h"

#include <QFileInfo>

namespace pekova {
namespace {

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

std::optional<QString> sectionNameIn(const QString& line)
{
    const QString text = line.trimmed();
    const auto close = text.lastIndexOf(u']');
    if (!text.startsWith(u'[') || close < 0)
        return {};
    return text.sliced(1, close - 1).trimmed();
}

bool isQuoted(const QString& value)
{
    return value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"');
}

std::optional<std::pair<QString, QString>> entryIn(const QString& line)
{
    const auto equals = line.indexOf(u'=');
    if (equals < 0 || line.trimmed().startsWith(u';'))
        return {};
    const QString value = line.sliced(equals + 1).trimmed();
    return std::pair{line.first(equals).trimmed(), isQuoted(value) ? value.sliced(1, value.size() - 2) : value};
}

QString lineFor(const QString& key, QString value)
{
    // A line break would let a value pose as further keys.
    value.replace(u'\r', u' ').replace(u'\n', u' ');
    const bool needsQuotes = isQuoted(value) || value != value.trimmed();
    return key + u'=' + (needsQuotes ? u'"' + value + u'"' : value);
}

/// The line of a section's heading, and the line after its last one.
struct Span {
    qsizetype heading;
    qsizetype end;
};

std::optional<Span> findSection(const QStringList& lines, const QString& section)
{
    for (qsizetype heading = 0; heading < lines.size(); ++heading) {
        if (const auto name = sectionNameIn(lines[heading]); !name || !sameName(*name, section))
            continue;
        qsizetype end = heading + 1;
        while (end < lines.size() && !sectionNameIn(lines[end]))
            ++end;
        return Span{heading, end};
    }
    return {};
}

std::optional<qsizetype> findKey(const QStringList& lines, Span section, const QString& key)
{
    for (auto line = section.heading + 1; line < section.end; ++line)
        if (const auto entry = entryIn(lines[line]); entry && sameName(entry->first, key))
            return line;
    return {};
}

/// A change rewrites the whole file, so the user's processes take turns, or one would undo another's key.
Marker turnToWrite()
{
    return Marker(u"changing an INI file"_s, Marker::Sharing::OneAtATime);
}

} // namespace

std::optional<QString> IniFile::find(const QString& section, const QString& key) const
{
    for (const auto& [name, value] : entries(section))
        if (sameName(name, key))
            return value;
    return {};
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const
{
    return find(section, key).value_or(fallback);
}

IniFile::Entries IniFile::entries(const QString& section) const
{
    const QStringList lines = readLines();
    Entries found;
    if (const auto span = findSection(lines, section))
        for (auto line = span->heading + 1; line < span->end; ++line)
            if (auto entry = entryIn(lines[line]))
                found.push_back(std::move(*entry));
    return found;
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const QString& line : readLines())
        if (const auto name = sectionNameIn(line))
            names << *name;
    return names;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    setValues(section, {{key, value}});
}

void IniFile::setValues(const QString& section, const Entries& entries)
{
    const Marker turn = turnToWrite();
    QStringList lines = readLines();
    auto span = findSection(lines, section);
    if (!span) {
        lines << u'[' + section + u']';
        span = Span{lines.size() - 1, lines.size()};
    }
    while (lines[span->end - 1].trimmed().isEmpty())
        --span->end;
    for (const auto& [key, value] : entries) {
        if (const auto line = findKey(lines, *span, key))
            lines[*line] = lineFor(key, value);
        else
            lines.insert(span->end++, lineFor(key, value));
    }
    writeLines(lines);
}

void IniFile::removeKey(const QString& section, const QString& key)
{
    const Marker turn = turnToWrite();
    QStringList lines = readLines();
    const auto span = findSection(lines, section);
    if (const auto line = span ? findKey(lines, *span, key) : std::nullopt) {
        lines.removeAt(*line);
        writeLines(lines);
    }
}

void IniFile::removeSection(const QString& section)
{
    const Marker turn = turnToWrite();
    QStringList lines = readLines();
    if (const auto span = findSection(lines, section)) {
        lines.remove(span->heading, span->end - span->heading);
        writeLines(lines);
    }
}

QStringList IniFile::readLines() const
{
    if (!QFileInfo(path_).isFile())
        return {};
    QStringList lines = decodeText(readFile(path_)).remove(u'\r').split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void IniFile::writeLines(const QStringList& lines)
{
    replaceFile(path_, encodeText(lines.isEmpty() ? QString() : lines.join(u"\r\n") + u"\r\n"_s));
}

} // namespace pekova
