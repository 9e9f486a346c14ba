#pragma once

#include "core/DataFile.h"
#include "core/Schema.h"

namespace pekova {

/// A setting of the data file, from its one row of `defaults`. Empty when it is Null, or when the file, being open
/// for reading only, never got that column.
template <typename Value>
std::optional<Value> fileDefault(const DataFile& file, const QString& column)
{
    if (!file.hasColumn(u"defaults"_s, column))
        return {};
    return file.value<Value>(u"SELECT %1 FROM defaults"_s.arg(quotedName(column)));
}

template <typename Value>
void setFileDefault(DataFile& file, const QString& column, const Value& value)
{
    file.exec(u"UPDATE defaults SET %1 = ?"_s.arg(quotedName(column)), value);
}

} // namespace pekova
