#include "converter/JobFile.h"

#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace pekova {
namespace {

const QString misc = u"misc"_s;
const QString files = u"files"_s;
const QString commandLines = u"command lines"_s;
const QString lastIndexKey = u"Lastindex"_s;
const QString none = u"0"_s;

/// Each form has the fields of the one before it and some more.
enum class Form { Unversioned, V1, V2, V3, V4 };
const QStringList versions{QString(), u"1.0"_s, u"2.0"_s, u"3.0"_s, u"4.0"_s};

enum Field {
    Format,
    DetailsColumn,
    DateColumn,
    AmountColumn,
    ReverseHebrew,
    Skip,
    TitleRow,
    Source,
    TargetName,
    Command,
    Number,
    Formula,
    LinkedTables,
    FieldCount
};

const std::pair<QString, QString> formulaEscapes[] = {
    {u","_s, u"COMMA"_s}, {u"="_s, u"EQUAL"_s}, {u"["_s, u"SQUARELEFT"_s}, {u"]"_s, u"SQUARERIGHT"_s}};

std::optional<Form> formOf(const IniFile& ini)
{
    const auto index = versions.indexOf(ini.value(misc, u"ver"_s));
    return index < 0 ? std::nullopt : std::optional(static_cast<Form>(index));
}

/// The oldest lines that end at their source.
bool isBareLine(const QStringList& stored, Form form)
{
    return form == Form::Unversioned && stored.size() <= 6;
}

/// The oldest lines have no title row, may lack the skip, and end in a name that may hold commas.
QStringList unversionedFields(const QStringList& stored)
{
    QStringList fields = stored.mid(0, Skip);
    fields.resize(Command);
    if (isBareLine(stored, Form::Unversioned)) {
        fields[Source] = stored.mid(5).join(u',');
        return fields;
    }
    fields[Skip] = stored[5];
    fields[Source] = stored[6];
    fields[TargetName] = stored.mid(7).join(u',');
    return fields;
}

/// The line's fields in the places that the latest form gives them.
QStringList fieldsOf(const QStringList& stored, Form form)
{
    switch (form) {
    case Form::Unversioned:
        return unversionedFields(stored);
    case Form::V1:
        return stored.mid(0, Command);
    case Form::V2:
        return stored.mid(0, Formula);
    case Form::V3:
        return stored.mid(0, LinkedTables);
    case Form::V4:
        break;
    }
    return stored;
}

Job parseJob(const QStringList& stored, Form form, int row)
{
    QStringList fields = fieldsOf(stored, form);
    fields.resize(FieldCount);
    const bool isBare = isBareLine(stored, form);
    const auto column = [&](Field field) { return std::max<int>(fields[field].toShort(), 0); };
    const auto text = [&](Field field) { return fields[field] == none ? QString() : fields[field]; };
    for (const auto& [plain, escaped] : formulaEscapes)
        fields[Formula].replace(escaped, plain);
    return {.id = isBare                     ? 0
                  : fields[Number].isEmpty() ? row
                                             : fields[Number].toInt(),
            .source = fields[Source],
            .format = fields[Format],
            .detailsColumn = column(DetailsColumn),
            .dateColumn = column(DateColumn),
            .amountColumn = column(AmountColumn),
            .reverseHebrew = column(ReverseHebrew) != 0,
            .skip = fields[Skip].toShort(),
            .titleRow = column(TitleRow) != 0,
            .targetName = text(TargetName),
            .command = text(Command),
            .computed = parseFormulaCell(fields[Formula]),
            .linkedTables = column(LinkedTables) != 0,
            .isBare = isBare};
}

QString lineOf(const Job& job)
{
    if (job.source.contains(u',') || job.targetName.contains(u','))
        throw Failure(u"לא ניתן לשמור פסיק בשם הקובץ או בשם קובץ היעד.\nיש לתקן את השורה שמספרה %1:\n%2"_s.arg(
            QString::number(job.id), shownPath(job.source)));
    QString formula = formulaCellText(job.computed);
    for (const auto& [plain, escaped] : formulaEscapes)
        formula.replace(plain, escaped);
    const auto number = [](int value) { return QString::number(value); };
    return QStringList{job.format,
                       number(job.detailsColumn),
                       number(job.dateColumn),
                       number(job.amountColumn),
                       number(job.reverseHebrew),
                       number(job.skip),
                       number(job.titleRow),
                       job.source,
                       job.optionText(job.targetName),
                       job.optionText(job.command),
                       job.idText(),
                       job.optionText(formula),
                       job.linkedTablesText()}
        .join(u',');
}

/// The values of prefix1, prefix2, ... up to the first key that is missing.
QStringList numberedValues(const IniFile& ini, const QString& section, const QString& prefix)
{
    QStringList values;
    while (const auto value = ini.find(section, prefix + QString::number(values.size() + 1)))
        values << *value;
    return values;
}

IniFile::Entries numberedEntries(const QString& prefix, const QStringList& values)
{
    IniFile::Entries entries;
    for (const QString& value : values)
        entries.emplace_back(prefix + QString::number(entries.size() + 1), value);
    return entries;
}

} // namespace

bool JobFile::hasKnownForm() const
{
    return formOf(ini_).has_value();
}

bool JobFile::keepsSharedCopy() const
{
    return ini_.value(misc, u"SaveInPekovaimFolder"_s).startsWith(u'1');
}

std::vector<Job> JobFile::jobs() const
{
    std::vector<Job> jobs;
    const auto form = formOf(ini_);
    for (const QString& line : numberedValues(ini_, files, u"file"_s)) {
        if (!form || line.isEmpty())
            break;
        jobs.push_back(parseJob(line.split(u','), *form, int(jobs.size()) + 1));
    }
    return jobs;
}

JobList JobFile::load()
{
    JobList list{.jobs = jobs(),
                 .targetFolder = ini_.value(misc, u"targetFolder"_s),
                 .runCommandLines = !ini_.value(commandLines, u"run"_s, none).startsWith(none),
                 .saveInPekovaimFolder = keepsSharedCopy()};
    for (const QString& line : numberedValues(ini_, commandLines, u"line"_s)) {
        if (line.startsWith(u"(none)"))
            break;
        list.commandLines << line;
    }

    if (const auto form = formOf(ini_); form == Form::Unversioned || form == Form::V1) {
        // The rows were the numbers: the grid keeps one row also without jobs.
        list.lastJobNumber = std::max(int(list.jobs.size()), 1);
        ini_.setValue(files, lastIndexKey, QString::number(list.lastJobNumber));
    } else {
        list.lastJobNumber = ini_.value(files, lastIndexKey).toInt();
        // A counter below a stored number would hand that number out a second time.
        for (const Job& job : list.jobs)
            list.lastJobNumber = std::max(list.lastJobNumber, job.id);
    }
    return list;
}

void JobFile::save(const JobList& list)
{
    QStringList jobLines;
    for (const Job& job : list.jobs)
        jobLines << lineOf(job);
    IniFile::Entries jobEntries = numberedEntries(u"file"_s, jobLines);
    jobEntries.emplace_back(lastIndexKey, QString::number(list.lastJobNumber));
    IniFile::Entries commandEntries = numberedEntries(u"line"_s, list.commandLines);
    commandEntries.emplace(commandEntries.begin(), u"run"_s, QString::number(list.runCommandLines));

    // The version and the lines that it describes must change together, so the file is built aside.
    const QTemporaryDir folder;
    IniFile draft(folder.filePath(QString::fromLatin1(fileName)));
    if (QFileInfo::exists(path()))
        replaceFile(draft.path(), readFile(path()));
    draft.setValues(misc, {{u"SaveInPekovaimFolder"_s, QString::number(list.saveInPekovaimFolder)},
                           {u"targetFolder"_s, list.targetFolder},
                           {u"ver"_s, versions.last()}});
    draft.removeSection(files);
    draft.setValues(files, jobEntries);
    draft.removeSection(commandLines);
    draft.setValues(commandLines, commandEntries);
    replaceFile(path(), readFile(draft.path()));
}

} // namespace pekova
