#pragma once

#include <QStringList>
#include <QUrl>

#include <optional>
#include <vector>

namespace pekova {

struct NewsItem {
    QString text;
    /// Empty unless the server gave an http or https address.
    QUrl link;
    /// The caption of a link that stands apart; empty when the text itself is the link.
    std::optional<QString> linkText;
    /// A bare file name, or empty.
    QString pictureFile;
};

struct Release {
    /// Numbers between points; empty when the server has no version.
    QString version;
    QStringList notes;
};

/// The last two items. None when the answer is broken.
std::vector<NewsItem> parseNews(const QByteArray& xml);
/// Nothing when the answer is broken.
std::optional<Release> parseRelease(const QByteArray& xml);

/// This program's version: major, schema of the data files, revision.
QString programVersion();
bool isNewerVersion(const QString& version, const QString& than);

} // namespace pekova
