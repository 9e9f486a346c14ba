#pragma once

#include <QByteArray>

#include <optional>

/// The two wrappers of workbooks, through libgsf: the compound file of .xls and the zip of .xlsx.
namespace pekova::container {

/// Each is empty when the file is damaged or has no such member.
std::optional<QByteArray> readCompoundStream(const QByteArray& file, const char* name);
std::optional<QByteArray> readZipMember(const QByteArray& file, const QByteArray& path);

/// A compound file that holds one stream.
QByteArray compoundFile(const char* streamName, const QByteArray& content);

} // namespace pekova::container
