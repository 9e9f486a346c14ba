#pragma once

#include "platform/Literals.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringEncoder>

namespace pekova {

/// match_log.txt, written as the passes go: a search over many rows logs far more than it should hold in memory. It is
/// for support alone, so a log that cannot be written costs the user nothing.
class MatchLog {
public:
    /// Whether the log must be UTF-8 is known before it is written: only the references can hold other letters.
    MatchLog(const QString& folder, const QString& references);
    ~MatchLog();
    MatchLog(const MatchLog&) = delete;
    MatchLog& operator=(const MatchLog&) = delete;

    /// Lines, each with its ending, in the log's encoding: what is written for many rows is encoded only once.
    QByteArray encoded(const QString& lines) { return encoder_.encode(lines); }
    void add(const QString& line) { write(encoded(line + u"\r\n"_s)); }
    void write(QByteArrayView lines);

private:
    void flush();

    QFile file_;
    bool isNarrow_;
    QStringEncoder encoder_;
    QByteArray buffer_;
};

} // namespace pekova
