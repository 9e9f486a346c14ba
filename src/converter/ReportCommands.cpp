#include "converter/ReportCommands.h"

#include "platform/Failure.h"

#include <QProcess>
#include <QRegularExpression>

#include <map>

namespace pekova {
namespace {

const QString section = u"HASH"_s;
const QString keyPrefix = u"COMMAND"_s;
const QString lastIndexKey = u"Lastindex"_s;
const QString generatorKey = u"FolderHash"_s;
const QString reportsKey = u"FolderHashReports"_s;
const QString exportsKey = u"FolderExport"_s;

/// 0 for a key that is not a command's: its number is written in decimal, without leading zeros or blanks.
int numberIn(const QString& key)
{
    if (!key.startsWith(keyPrefix, Qt::CaseInsensitive))
        return 0;
    const QString digits = key.sliced(keyPrefix.size());
    const int number = digits.toInt();
    return number > 0 && QString::number(number) == digits ? number : 0;
}

QString exportFileOf(const ReportCommand& command, const ReportFolders& folders)
{
    return u"%1%2-%3.txt"_s.arg(folders.exports, command.company, command.report);
}

QString valueOf(const ReportCommand& command, const ReportFolders& folders)
{
    QStringList fields{
        u"%1repgen.exe /%2 /AccLedger /%3rpgn%4.rpd /%2-%4 /4 ////%5"_s.arg(
            folders.generator, command.company, folders.reports, command.report, exportFileOf(command, folders)),
        command.company, command.report};
    if (!command.description.isEmpty())
        fields << command.description;
    return fields.join(u',');
}

ReportCommand parseCommand(const QString& key, const QString& value)
{
    const QStringList fields = value.split(u',');
    return {key, fields.value(1), fields.value(2), fields.value(3), fields.value(0).trimmed()};
}

/// The stored value has no way to escape a comma.
void refuseCommas(const QStringList& texts)
{
    for (const QString& text : texts)
        if (text.contains(u','))
            throw Failure(u"לא ניתן לשמור פסיק בהגדרות הפקודה:\n%1"_s.arg(text));
}

} // namespace

QStringList ReportCommand::words() const
{
    static const QRegularExpression pieces(uR"(^(.*repgen\.exe) (/.*) (/AccLedger) (/.*\.rpd) (/.*) (/4) (////.*)$)"_s);
    const auto match = pieces.match(commandLine);
    return match.hasMatch() ? match.capturedTexts().sliced(1) : QProcess::splitCommand(commandLine);
}

void ReportCommands::keepCounter()
{
    if (ini_.value(section, lastIndexKey).isEmpty())
        ini_.setValue(section, lastIndexKey, QString::number(lastIndex()));
}

ReportFolders ReportCommands::folders() const
{
    return {ini_.value(section, generatorKey), ini_.value(section, reportsKey), ini_.value(section, exportsKey)};
}

void ReportCommands::setFolders(const ReportFolders& folders)
{
    refuseCommas({folders.generator, folders.reports, folders.exports});
    IniFile::Entries entries{
        {generatorKey, folders.generator}, {reportsKey, folders.reports}, {exportsKey, folders.exports}};
    for (const ReportCommand& command : all())
        entries.emplace_back(command.key, valueOf(command, folders));
    ini_.setValues(section, entries);
}

std::vector<ReportCommand> ReportCommands::all() const
{
    const int last = lastIndex();
    std::map<int, QString> values;
    for (const auto& [key, value] : ini_.entries(section))
        if (const int number = numberIn(key); number >= 1 && number <= last && !value.isEmpty())
            values.emplace(number, value);
    std::vector<ReportCommand> commands;
    for (const auto& [number, value] : values)
        commands.push_back(parseCommand(keyPrefix + QString::number(number), value));
    return commands;
}

std::optional<ReportCommand> ReportCommands::find(const QString& key) const
{
    const QString value = ini_.value(section, key);
    return value.isEmpty() ? std::nullopt : std::optional(parseCommand(key, value));
}

ReportCommand ReportCommands::save(ReportCommand command)
{
    if (!folders().isComplete())
        throw Failure(foldersMissing);
    refuseCommas({command.company, command.report, command.description});
    const QString index = QString::number(qint64(lastIndex()) + 1);
    if (command.key.isEmpty())
        command.key = keyPrefix + index;
    const QString value = valueOf(command, folders());
    ini_.setValues(section, {{command.key, value}, {lastIndexKey, index}});
    return parseCommand(command.key, value);
}

void ReportCommands::remove(const QString& key)
{
    ini_.removeKey(section, key);
}

Job ReportCommands::jobFor(const ReportCommand& command) const
{
    return {.source = exportFileOf(command, folders()),
            .format = nameOf(SourceFormat::Hashavshevet),
            .reverseHebrew = true,
            .targetName = command.description,
            .command = command.key};
}

int ReportCommands::lastIndex() const
{
    bool isNumber = false;
    int last = ini_.value(section, lastIndexKey).toInt(&isNumber);
    if (isNumber && last >= 0)
        return last;
    // Without its counter the list must still show its commands, and must not give their numbers again.
    for (const auto& [key, value] : ini_.entries(section))
        last = std::max(last, numberIn(key));
    return std::max(last, 0);
}

} // namespace pekova
