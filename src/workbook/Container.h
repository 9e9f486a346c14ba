#pragma once

#include <QByteArray>

#include <optional>

/// The compound file that wraps an .xls workbook, through libgsf.
namespace pekova::container {

/// Empty when the file is damaged or has no such member.
std::optional<QByteArray> readCompoundStream(const QByteArray& file, const char* name);

/// A compound file that holds one stream.
QByteArray compoundFile(const char* streamName, const QByteArray& content);

} // namespace pekova::container
