#pragma once

#include "platform/Literals.h"

#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace pekova {

/// An INI file as Windows reads it: names without regard to case, values as they stand, order and comments kept.
/// Other processes share these files, so every call works on what the file holds at that moment.
/// A missing file has no keys; a change that cannot be written throws Failure.
class IniFile {
public:
    using Entries = std::vector<std::pair<QString, QString>>;

    explicit IniFile(QString path) : path_(std::move(path)) {}

    const QString& path() const { return path_; }

    std::optional<QString> find(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& fallback = {}) const;
    Entries entries(const QString& section) const;
    QStringList sections() const;

    void setValue(const QString& section, const QString& key, const QString& value);
    /// Several keys in one write.
    void setValues(const QString& section, const Entries& entries);
    void removeKey(const QString& section, const QString& key);
    void removeSection(const QString& section);

private:
    QStringList readLines() const;
    void writeLines(const QStringList& lines);

    QString path_;
};

} // namespace pekova
