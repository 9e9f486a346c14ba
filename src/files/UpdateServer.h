#pragma once

#include "core/Services.h"
#include "files/ServerAnswers.h"

namespace pekova {

/// Mixes a text with the day's key and date, as the server expects. Mixing twice gives the text back.
QString cipherServerText(const QString& text, const QString& dayKey, QDate today);

/// The maker's server, as the section "server" of the settings describes it: `address`, `site`, `publicKey` and
/// `dayKey1` to `dayKey31`. Without an address nothing is requested.
class UpdateServer {
public:
    explicit UpdateServer(Services services) : services_(services) {}

    bool isConfigured() const { return !address().isEmpty(); }
    /// The maker's web site; empty when it is not set.
    QString site() const;

    QUrl newsUrl() const;
    QUrl releaseUrl() const;
    QUrl installerUrl(const QString& version) const;
    QString installerFileName() const;
    /// A file of the bank-data downloader.
    QUrl componentUrl(const QString& name) const { return QUrl(address() + "/update/" + name); }

    /// Whether the user is to be told of that version: it is newer, and was not turned down for good.
    bool shouldOffer(const QString& version) const;
    /// Whether the maker's key made this detached Ed25519 signature of the content.
    bool isSigned(const QByteArray& content, const QByteArray& signature) const;

private:
    QString setting(const QString& key) const;
    QString address() const { return setting("address"); }
    QString encipher(const QString& text) const;

    Services services_;
};

} // namespace pekova
