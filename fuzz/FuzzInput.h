#pragma once

#include "platform/Literals.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace pekova::fuzz {

/// The input as libFuzzer gives it.
inline QByteArray bytesOf(const std::uint8_t* data, std::size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

/// Writes the input to a file in a folder of its own and gives its path, for readers that open files themselves.
QString inputFile(const QByteArray& bytes, const QString& name = u"input"_s);

/// Removes a folder of that name, with all that an earlier input left in it, and gives the path of it made anew.
QString emptyFolder(const QString& name);

/// Stops the run with a message when a property that must hold does not.
void require(bool holds, const char* what);

} // namespace pekova::fuzz
