#include "core/Password.h"

#include "core/FileDefaults.h"
#include "core/Prompts.h"
#include "platform/Failure.h"
#include "platform/Trace.h"

#include <sodium.h>

namespace pekova {
namespace {

const QString passwordColumn = u"Password"_s;

} // namespace

QString hashPassword(const QString& password)
{
    const QByteArray bytes = password.toUtf8();
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    if (sodium_init() < 0 ||
        crypto_pwhash_str(hash.data(), bytes.constData(), bytes.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw Failure(u"לא ניתן לשמור את הסיסמא"_s);
    return QString::fromLatin1(hash.data());
}

bool passwordMatches(const QString& stored, const QString& typed)
{
    if (!stored.startsWith(QLatin1StringView(crypto_pwhash_STRPREFIX)))
        return stored == typed;
    const QByteArray bytes = typed.toUtf8();
    return sodium_init() >= 0 && crypto_pwhash_str_verify(stored.toLatin1(), bytes.constData(), bytes.size()) == 0;
}

QString readFilePassword(const DataFile& file)
{
    return fileDefault<QString>(file, passwordColumn).value_or(QString());
}

void setFilePassword(DataFile& file, const QString& password)
{
    // An older plain password must not linger in the freed bytes.
    file.exec(u"PRAGMA secure_delete = ON"_s);
    setFileDefault(file, passwordColumn, password.isEmpty() ? std::nullopt : std::optional(hashPassword(password)));
}

bool getPassword(const DataFile& file, const QString& displayName, Prompts& prompts)
{
    const Trace trace("getPassword");
    trace.write(displayName);
    const QString stored = readFilePassword(file);
    if (stored.isEmpty())
        return true;
    while (const auto typed = prompts.askPassword(displayName, {})) {
        if (passwordMatches(stored, *typed))
            return true;
        // A box that was never set to read from right to left.
        prompts.show({.text = u"הסיסמה שגויה"_s, .icon = Message::Icon::Warning, .readsLeftToRight = true});
    }
    return false;
}

} // namespace pekova
