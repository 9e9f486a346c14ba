#pragma once

#include <QByteArray>

#include <initializer_list>
#include <optional>

/// The compound file that wraps an .xls workbook, through libgsf.
namespace pekova::container {

/// Empty when the file is damaged or has no such member.
std::optional<QByteArray> readCompoundStream(const QByteArray& file, const char* name);

/// A compound file that holds one stream, made of these pieces one after the other.
QByteArray compoundFile(const char* streamName, std::initializer_list<QByteArrayView> pieces);

} // namespace pekova::container
