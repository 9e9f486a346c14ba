#include "reports/groups/FileGroups.h"

#include "core/Password.h"
#include "core/Prompts.h"
#include "core/Settings.h"
#include "core/Texts.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/Literals.h"
#include "platform/TextFile.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace pekova {
namespace {

const QString noPassword = u"Passwordwasnotcreated"_s;

QString mergeIniPath(const Settings& settings)
{
    return settings.pathOf(u"merge.ini"_s);
}

QString passwordKey()
{
    return encodeCharCodes(u"Protectedandencryptedfile"_s);
}

QString sectionOf(size_t group)
{
    return group == 0 ? u"files"_s : u"files%1"_s.arg(group + 1);
}

/// Older files hold the password itself, in character codes: the first read puts its hash in its place, so that
/// the password no longer stands in the file and is not hashed again at every read.
QString hashOfStored(IniFile& ini, const QString& section)
{
    const QString stored = ini.value(section, passwordKey());
    if (!stored.startsWith(u"@S@"))
        return stored;
    const QString password = decodeCharCodes(stored);
    if (password == noPassword || password == u"-!*")
        return {};
    const QString hash = hashPassword(password);
    try {
        ini.setValue(section, passwordKey(), hash);
    } catch (const Failure&) {
        // A file that cannot be written is still read; the hash replaces the codes when the groups are next saved.
    }
    return hash;
}

/// A line of its own: a break in the name would begin another key. The blanks inside it stay.
QString storedName(QString name)
{
    static const QRegularExpression breaks(u"[\r\n]+"_s);
    return name.replace(breaks, u" "_s).trimmed();
}

QStringList listedPaths(const IniFile& ini, const QString& section)
{
    QStringList paths;
    for (QString path; !(path = ini.value(section, u"file%1"_s.arg(paths.size() + 1))).isEmpty();)
        paths << path;
    return paths;
}

} // namespace

FileGroups FileGroups::readIni(const Settings& settings, Prompts& prompts)
{
    IniFile ini(mergeIniPath(settings));
    const QString useName = ini.value(u"misc"_s, u"useGroupName"_s);
    FileGroups read{.useGroupName = !useName.isEmpty() && useName != u"0"};
    for (size_t number = 0;; ++number) {
        const QString section = sectionOf(number);
        const QString name = ini.value(section, u"name"_s);
        const QStringList paths = listedPaths(ini, section);
        if (name.isEmpty() && paths.isEmpty())
            return read;

        FileGroup group{.name = name.isEmpty() ? u"קבוצה ללא שם"_s : name, .passwordHash = hashOfStored(ini, section)};
        for (const QString& path : paths) {
            // The group is named as the file has it, an unnamed one by a question mark.
            if (QFileInfo::exists(path))
                group.files.push_back({path});
            else
                prompts.warn(u"הקובץ :\n%1\nמקבוצה :\n%2\nמופיע בקובץ התצורה אולם אינו קיים:\n"
                             u"הקובץ יימחק מקובץ התצורה"_s.arg(shownPath(path), name.isEmpty() ? u"?"_s : name));
        }
        if (paths.isEmpty() || !group.files.empty())
            read.groups.push_back(std::move(group));
    }
}

void FileGroups::save(const Settings& settings) const
{
    QStringList lines{u"[misc]"_s, u"useGroupName=%1"_s.arg(int(useGroupName))};
    for (size_t number = 0; const FileGroup& group : groups) {
        lines << u"[%1]"_s.arg(sectionOf(number++)) << u"name="_s + storedName(group.name)
              << passwordKey() + u'=' +
                     (group.passwordHash.isEmpty() ? encodeCharCodes(noPassword) : group.passwordHash);
        for (int position = 0; const GroupFile& file : group.files)
            lines << u"file%1="_s.arg(++position) + file.path;
    }
    replaceFile(mergeIniPath(settings), encodeText(lines.join(u"\r\n") + u"\r\n"_s));
}

} // namespace pekova
