#include "files/UpdateServer.h"

#include "core/Dates.h"
#include "core/Texts.h"

#include <sodium.h>

namespace pekova {

QString cipherServerText(const QString& text, const QString& dayKey, QDate today)
{
    const QString date = formatDate(today);
    QString mixed;
    auto place = today.day();
    for (const QChar character : text) {
        ++place;
        const char16_t key = dayKey.isEmpty() ? u'\0' : dayKey[place % dayKey.size()].unicode();
        mixed += QChar(character.unicode() ^ key ^ date[place % date.size()].unicode());
    }
    return mixed;
}

QString UpdateServer::setting(const QString& key) const
{
    QString value = services_.settings.value("server", key).trimmed();
    if (value.endsWith(u'/'))
        value.chop(1);
    return value;
}

QString UpdateServer::site() const
{
    return setting("site");
}

QString UpdateServer::encipher(const QString& text) const
{
    const QDate today = services_.clock.today();
    const QString key = services_.settings.value("server", u"dayKey%1"_s.arg(today.day()));
    return encodeCharCodes(cipherServerText(text, key, today));
}

QUrl UpdateServer::newsUrl() const
{
    return QUrl(address() + "/customers/getNewsXml.asp?get=" + encipher("all"));
}

QUrl UpdateServer::releaseUrl() const
{
    return QUrl(address() + "/customers/getVersionsXml.asp?newest=newest");
}

QUrl UpdateServer::installerUrl(const QString& version) const
{
    return QUrl(address() + "/2011/update/update" + version + ".exe");
}

QString UpdateServer::installerFileName() const
{
    return encipher("setup.exe") + ".exe";
}

bool UpdateServer::shouldOffer(const QString& version) const
{
    const Settings& settings = services_.settings;
    const bool turnedDown = settings.value("SoftwareUpdate", "ShowForm", "True") != u"True" &&
                            settings.value("SoftwareUpdate", "ShowFormVer") == version;
    return !turnedDown && isNewerVersion(version, programVersion());
}

bool UpdateServer::isSigned(const QByteArray& content, const QByteArray& signature) const
{
    const auto bytes = [](const QByteArray& array) { return reinterpret_cast<const uchar*>(array.constData()); };
    const QByteArray key = QByteArray::fromHex(setting("publicKey").toLatin1());
    return sodium_init() >= 0 && key.size() == crypto_sign_PUBLICKEYBYTES && signature.size() == crypto_sign_BYTES &&
           crypto_sign_verify_detached(bytes(signature), bytes(content), content.size(), bytes(key)) == 0;
}

} // namespace pekova
