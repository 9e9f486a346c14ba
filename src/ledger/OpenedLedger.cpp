#include "ledger/OpenedLedger.h"

#include "core/Snapshots.h"
#include "platform/DurableFiles.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/ScratchFile.h"
#include "platform/SystemReason.h"

#include <QFileInfo>

namespace pekova {

OpenedLedger::OpenedLedger(std::unique_ptr<OpenFile> opened, OpeningCopy copy) : opened_(std::move(opened))
{
    // A user may open such a copy itself; it cannot be its own copy.
    const QString copyPath = path().chopped(1) + u'b';
    if (copy == OpeningCopy::Keep && opened_->isWritable() && !isSameFile(copyPath, path())) {
        saveCopyAs(copyPath);
        openingCopy_ = copyPath;
    }
}

OpenedLedger::~OpenedLedger()
{
    // When the file itself is gone, the copy is all that is left of it.
    if (!openingCopy_.isEmpty() && QFile::exists(path()))
        QFile::remove(openingCopy_);
}

void OpenedLedger::saveCopyAs(const QString& target) const
{
    QString reason;
    try {
        const ScratchFile copy(QFileInfo(target).path(), target);
        if (QFile::remove(copy.path()) && QFile::copy(file().path(), copy.path()))
            moveOver(copy.path(), target);
        else
            reason = systemReason();
    } catch (const Failure& failure) {
        reason = failure.message();
    }
    if (!reason.isEmpty())
        throw Failure(u"לא ניתן לשמור עותק של הקובץ בשם:\n%1\n%2"_s.arg(shownPath(target), reason));
}

void OpenedLedger::close()
{
    if (opened_->isWritable()) {
        dropTempTable(file());
        dropCopyOfPekovaTable(file());
    }
    opened_->disconnect();
}

void OpenedLedger::closeWithoutSaving()
{
    const bool wasWritten = opened_->isWritable();
    opened_->disconnect();
    if (!openingCopy_.isEmpty())
        moveOver(std::exchange(openingCopy_, {}), canonicalPath(path()));
    else if (wasWritten)
        throw Failure(u"לקובץ זה אין עותק מזמן פתיחתו, ולכן השינויים נשארו בו"_s);
}

} // namespace pekova
