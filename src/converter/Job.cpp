#include "converter/Job.h"

#include "platform/Failure.h"

#include <QFileInfo>

namespace pekova {

const QStringList& formatNames()
{
    static const QStringList names{u"Excel"_s,  u"CSV"_s,    u"Unicode"_s, u"Tab limited"_s,         u"CRTV"_s,
                                   u"Rivhit"_s, u"חשבשבת"_s, u"אירועית"_s, u"קוד בינה - אקסל מטבע"_s};
    return names;
}

QString nameOf(SourceFormat format)
{
    return formatNames()[static_cast<int>(format)];
}

std::optional<SourceFormat> formatNamed(const QString& name)
{
    for (int index = 0; index < formatNames().size(); ++index)
        if (formatNames()[index].compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<SourceFormat>(index);
    return {};
}

bool isTextFormat(SourceFormat format)
{
    using enum SourceFormat;
    return format == Csv || format == Unicode || format == TabLimited || format == Hashavshevet;
}

QString Job::targetPath(const QString& folder) const
{
    return withSeparator(folder) + (targetName.isEmpty() ? QFileInfo(source).completeBaseName() : targetName) +
           u".xls"_s;
}

QString Job::idText() const
{
    return isBare ? QString() : QString::number(id);
}

QString Job::optionText(const QString& value) const
{
    return !value.isEmpty() ? value : isBare ? QString() : u"0"_s;
}

void checkDateColumn(const Job& job)
{
    if (job.is(SourceFormat::CurrencyWorkbook) && job.dateColumn == 0)
        throw Failure(u"בפורמט הספציפי יש לבחור טור תאריך"_s);
}

void checkTargetName(const Job& job)
{
    if (job.targetName.contains(u".xls", Qt::CaseInsensitive))
        throw Failure(u"שם קובץ יעד צריך להיות בלי סיומת"_s);
    checkTargetCharacters(job);
}

void checkTargetCharacters(const Job& job)
{
    if (std::ranges::any_of(job.targetName, [](QChar c) { return QStringView(u"\\/:<>*?|\"").contains(c); }))
        throw Failure(u"שם קובץ יעד צריך להיות בלי אחד מהתווים : \n/,\\,\",<,>,?,*,|"_s);
}

QString withSeparator(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace pekova
