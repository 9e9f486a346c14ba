#include "converter/OdbcSources.h"

#include <cstdio>
#include <odbcinst.h>

extern "C" {
// The files that the installer library reads in each mode, after ODBCSYSINI, ODBCINI and the home folder. The
// library exports them but declares them only in a header that it keeps for itself.
BOOL _odbcinst_SystemINI(char* fileName, BOOL verify);
BOOL _odbcinst_UserINI(char* fileName, BOOL verify);
}

namespace pekova {
namespace {

const QString systemRoot = u"HKEY_LOCAL_MACHINE"_s;
const QString userRoot = u"HKEY_CURRENT_USER"_s;
const QString usualLocation = u"Software\\ODBC\\ODBC.INI"_s;
const QString fullAccess = u"983103"_s;
const QString sourceList = u"ODBC Data Sources"_s;

/// Sections of odbc.ini that are not sources.
const QStringList otherSections{sourceList, u"ODBC"_s};
/// Sources that office programs give every user, and that nobody needs to back up.
const QStringList stockUserSources{u"dbase files"_s, u"excel files"_s, u"ms access database"_s,
                                   u"visual foxpro database"_s, u"visual foxpro tables"_s};

struct SourceValue {
    const char* backupKey;
    const char* odbcKey;
    QString OdbcSource::*member;
};
constexpr SourceValue values[] = {{"Description", "Description", &OdbcSource::description},
                                  {"Server", "Server", &OdbcSource::server},
                                  {"Driver", "Driver", &OdbcSource::driver},
                                  {"Database", "Database", &OdbcSource::database},
                                  {"Lastuser", "LastUser", &OdbcSource::lastUser}};

/// The system's or the user's odbc.ini. The installer library names the file and writes it, but its own reads keep
/// a value for some seconds, so the file is read as it stands: a backup holds what the file says when it is made.
class OdbcIni {
public:
    explicit OdbcIni(const QString& hkey)
        : mode_(hkey == systemRoot ? ODBC_SYSTEM_DSN : ODBC_USER_DSN), file_(fileOf(mode_))
    {}

    QStringList sections() const { return file_.sections(); }
    QString value(const QString& section, const char* key) const
    {
        return file_.value(section, QString::fromLatin1(key));
    }

    bool setValue(const QString& section, const QByteArray& key, const QString& value)
    {
        // unixODBC chooses between the two files by a mode of the whole process.
        SQLSetConfigMode(mode_);
        const bool isWritten = SQLWritePrivateProfileString(section.toUtf8().constData(), key.constData(),
                                                            value.toUtf8().constData(), "odbc.ini");
        SQLSetConfigMode(ODBC_BOTH_DSN);
        return isWritten;
    }

private:
    static QString fileOf(UWORD mode)
    {
        QByteArray name(4 * FILENAME_MAX, '\0');
        (mode == ODBC_SYSTEM_DSN ? _odbcinst_SystemINI : _odbcinst_UserINI)(name.data(), false);
        return QString::fromLocal8Bit(name.constData());
    }

    const UWORD mode_;
    const IniFile file_;
};

void readValues(OdbcSource& source, const OdbcIni& ini)
{
    for (const SourceValue& value : values)
        source.*value.member = ini.value(source.name, value.odbcKey);
}

} // namespace

std::vector<OdbcSource> installedOdbcSources()
{
    std::vector<OdbcSource> sources;
    for (const QString& root : {systemRoot, userRoot}) {
        const OdbcIni ini(root);
        for (const QString& name : ini.sections()) {
            if (otherSections.contains(name, Qt::CaseInsensitive) ||
                (root == userRoot && stockUserSources.contains(name, Qt::CaseInsensitive)))
                continue;
            readValues(sources.emplace_back(OdbcSource{name, root, usualLocation, fullAccess}), ini);
        }
    }
    return sources;
}

std::optional<OdbcSource> asInstalledNow(OdbcSource source)
{
    const OdbcIni ini(source.hkey);
    if (!ini.sections().contains(source.name, Qt::CaseInsensitive))
        return std::nullopt;
    readValues(source, ini);
    return source;
}

bool isInstalled(const OdbcSource& source)
{
    const OdbcIni ini(source.hkey);
    // A source of a file database has no server, and would otherwise be missing at every start.
    if (source.server.isEmpty())
        return ini.sections().contains(source.name, Qt::CaseInsensitive);
    return !ini.value(source.name, "Server").isEmpty();
}

bool install(const OdbcSource& source)
{
    OdbcIni ini(source.hkey);
    for (const SourceValue& value : values)
        if (!ini.setValue(source.name, value.odbcKey, source.*value.member))
            return false;
    return ini.setValue(sourceList, source.name.toUtf8(), u"SQL Server"_s);
}

std::vector<OdbcSource> OdbcBackup::sources() const
{
    std::vector<OdbcSource> sources;
    for (const QString& name : ini_.sections()) {
        OdbcSource& source = sources.emplace_back(OdbcSource{
            name, ini_.value(name, u"Hkey"_s), ini_.value(name, u"Location"_s), ini_.value(name, u"samDesired"_s)});
        for (const SourceValue& value : values)
            source.*value.member = ini_.value(name, QString::fromLatin1(value.backupKey));
    }
    return sources;
}

void OdbcBackup::store(const OdbcSource& source)
{
    IniFile::Entries entries{{u"Hkey"_s, source.hkey}};
    for (const SourceValue& value : values)
        entries.emplace_back(QString::fromLatin1(value.backupKey), source.*value.member);
    entries.emplace_back(u"Location"_s, source.location);
    entries.emplace_back(u"samDesired"_s, source.samDesired);
    ini_.setValues(source.name, entries);
}

} // namespace pekova
