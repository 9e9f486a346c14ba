#pragma once

#include "platform/Literals.h"

#include <QVariantList>

#include <functional>
#include <memory>
#include <vector>

namespace pekova {

/// Judged by the content, whatever the name.
bool isJetFile(const QString& path);

struct JetColumn {
    enum class Type { Flag, Counter, Integer, Real, Date, Text };

    QString name;
    Type type;
};

/// Reads a Jet database through libmdb. Errors throw Failure, but a damaged file can also crash that library, so this
/// belongs in a process of its own.
class JetReader {
public:
    explicit JetReader(const QString& path);
    ~JetReader();

    /// Without the engine's own tables.
    QStringList tables() const;
    std::vector<JetColumn> columnsOf(const QString& table) const;
    /// A row has a value for each column; Null is the invalid variant.
    void forEachRow(const QString& table, const std::function<void(const QVariantList&)>& visit) const;

private:
    struct Database;
    std::unique_ptr<Database> database_;
};

} // namespace pekova
