#include "files/NewFile.h"

#include "core/DataFile.h"
#include "core/FileDefaults.h"
#include "core/Password.h"
#include "core/Template.h"
#include "platform/DurableFiles.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/ScratchFile.h"
#include "platform/SystemReason.h"
#include "platform/TextFile.h"

#include <QFileInfo>

namespace pekova {
namespace {

void writeChoices(const QString& path, const NewFile& wanted, QDate today)
{
    DataFile file(path, DataFile::Access::ReadWrite);
    Savepoint change(file);
    // The opening balance is the reset line, and a line of its own day would already count as history.
    file.exec("UPDATE pekova SET date = ?1, origDate = ?1, modifDate = ?2 WHERE zee = 'ZZZZZZZZZZ'", today.addDays(-1),
              today);
    if (wanted.bank)
        setFileDefault(file, "iBank", *wanted.bank + 1);
    setFileDefault(file, "Currency", wanted.currency);
    setFileDefault(file, "NDays", wanted.days);
    setFileDefault(file, "Credit", wanted.credit);
    if (wanted.secondCredit)
        file.exec("INSERT INTO credits (credit, startDate, endDate) VALUES (?, ?, ?)", *wanted.secondCredit, today,
                  QDate(2099, 1, 1));
    if (!wanted.password.isEmpty())
        setFilePassword(file, wanted.password);
    if (wanted.syncsClassification)
        setFileDefault(file, "SyncKindsTypesWithDefaults", 1);
    change.commit();
}

} // namespace

void createDataFile(const NewFile& wanted, QDate today)
{
    const ScratchFile draft(QFileInfo(wanted.path).path());
    replaceFile(draft.path(), readFile(templatePath(today)));
    writeChoices(draft.path(), wanted, today);
    if (!moveToNewName(draft.path(), wanted.path)) {
        const QString reason = systemReason();
        if (QFile::exists(wanted.path))
            throw Failure("הקובץ קיים. בחר שם אחר.", Failure::Tone::Warning);
        throw Failure("לא ניתן ליצור את הקובץ:\n" + shownPath(wanted.path) + '\n' + reason);
    }
}

} // namespace pekova
