#include "banksync/MatchLog.h"

#include "platform/TextFile.h"
#include "platform/Trace.h"

#include <QDir>

namespace pekova {
namespace {

constexpr qsizetype flushSize = 1 << 20;

} // namespace

MatchLog::MatchLog(const QString& folder, const QString& references)
    : file_(folder + u"/match_log.txt"_s),
      isNarrow_(decodeText(QStringEncoder("windows-1255").encode(references)) == references),
      encoder_(isNarrow_ ? QStringEncoder("windows-1255") : QStringEncoder(QStringEncoder::Utf8))
{
    buffer_.reserve(flushSize + flushSize / 8);
    QDir().mkpath(folder);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        writeLog("MatchLog", file_.errorString());
    else if (!isNarrow_)
        file_.write("\xEF\xBB\xBF");
}

MatchLog::~MatchLog()
{
    flush();
}

void MatchLog::write(QByteArrayView lines)
{
    buffer_.append(lines);
    if (buffer_.size() > flushSize)
        flush();
}

void MatchLog::flush()
{
    if (file_.isOpen())
        file_.write(buffer_);
    buffer_.clear();
}

} // namespace pekova
