#include "files/Backup.h"
#include "core/DataFile.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "platform/Trace.h"
#include "support/TestServices.h"

#include <QDirIterator>
#include <QProcess>

namespace pekova::test {
namespace {

using testing::UnorderedElementsAre;

/// Restores a backup as a user would, into the folder "restored", and gives the names of its files.
QStringList restore(const QString& zip)
{
    EXPECT_EQ(QProcess::execute("unzip", {"-q", zip, "-d", inHome("restored")}), 0);
    const QDir folder(inHome("restored"));
    QStringList names;
    for (QDirIterator files(folder.path(), QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
        names << folder.relativeFilePath(files.next());
    return names;
}

class BackupTest : public ServicesTest {
protected:
    BackupTest()
    {
        QDir().mkpath(data.filePath("ישן"));
        QDir().mkpath(backups.path());
        settings.setValues("misc",
                           {{"dfltFolder", data.path()}, {"bkpFolder", backups.path()}, {"lastBkpDate", "31/01/2024"}});
        for (int day = 1; day <= 31; ++day)
            replaceFile(backups.filePath(QDate(2024, 1, day).toString("dd-MM-yyyy") + " PEKOVA_BKP.zip"), "old");
        replaceFile(backups.filePath("01-01-2024 PEKOVA_BKP_2.41.17.zip"), "old");
        clock.set("05/02/2024");
    }

    QStringList zips() const { return QDir(backups.path()).entryList(QDir::Files); }

    QDir data{inHome("data")};
    QDir backups{inHome("backups")};
    QString todaysZip = backups.filePath("05-02-2024 PEKOVA_BKP.zip");
};

TEST_F(BackupTest, OnceADayTheCommittedDataIsZippedAndTheOldestDayGoes)
{
    DataFile file(data.filePath("חנות.qdlx"), DataFile::Access::Create);
    file.exec("CREATE TABLE lines AS SELECT 100 AS amount");
    const Savepoint unfinished(file);
    file.exec("UPDATE lines SET amount = 999");
    replaceFile(data.filePath("חנות lock.txt"), "[misc]");
    replaceFile(data.filePath("חנות.qdlx-mj1A2B3C94D"), "a transfer's super-journal");
    replaceFile(data.filePath("ישן/damaged.qdlx"), QByteArray("SQLite format 3\0", 16) + QByteArray(2000, 'x'));
    replaceFile(backups.filePath("left.tmp"), "");

    openLogFile({});
    backupQdlIni(services, BackupReason::Daily);
    closeLogFile();
    const QString log = decodeText(readFile(folders::logs() + "/PekovaLog__1.txt"));
    // The plan is told in order before the zip is made, the oldest day by its daily backup.
    qsizetype at = -1;
    for (const QString& line : {QString("gonna count number of backup files exist and set minBackupDate \r\n"),
                                QString("Backup Files Found =  32\r\n"),
                                "there's more than 30 backup files, gonna delete File with min Date Exist ->" +
                                    backups.filePath("01-01-2024 PEKOVA_BKP.zip") + "\r\n",
                                QString("gonna update Pekova.ini lastBkpDate to ->05/02/2024\r\n"),
                                "gonna Backup : " + data.path() + " FILES to " + todaysZip + "\r\n"}) {
        EXPECT_EQ(log.count(line), 1) << line.toStdString() << log.toStdString();
        EXPECT_GT(log.indexOf(line), at) << line.toStdString();
        at = log.indexOf(line);
    }
    EXPECT_EQ(zips().size(), 31);
    EXPECT_TRUE(zips().filter("01-01-2024").isEmpty());
    EXPECT_THAT(restore(todaysZip), UnorderedElementsAre("חנות.qdlx", "pekova.ini", "ישן/damaged.qdlx"));
    EXPECT_EQ(settings.value("misc", "lastBkpDate"), "05/02/2024");
    EXPECT_TRUE(readFile(inHome("restored/pekova.ini")).contains("lastBkpDate=05/02/2024"));
    EXPECT_EQ(DataFile(inHome("restored/חנות.qdlx"), DataFile::Access::ReadOnly).value<int>("SELECT amount FROM lines"),
              100);

    QFile::remove(todaysZip);
    backupQdlIni(services, BackupReason::Daily);
    EXPECT_FALSE(QFile::exists(todaysZip));
}

TEST_F(BackupTest, AFileThatIsLinkedIntoTheFolderIsRestoredWithItsContent)
{
    replaceFile(inHome("shared.qdlx"), "lines");
    QFile::link(inHome("shared.qdlx"), data.filePath("shared.qdlx"));
    backupQdlIni(services, BackupReason::Daily);
    restore(todaysZip);
    EXPECT_EQ(readFile(inHome("restored/shared.qdlx")), "lines");
}

TEST_F(BackupTest, AFailedBackupSaysWhatFailedDeletesNothingAndIsTriedAgain)
{
    // A folder where a file is to be written: the zip of the day, or the copy of the settings beside the data.
    for (const QString& blocked : {data.filePath("pekova.ini"), todaysZip}) {
        QDir().mkpath(blocked);
        try {
            backupQdlIni(services, BackupReason::Daily);
            ADD_FAILURE() << "no failure";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.message(), "יצירת הגיבוי נכשלה, והגיבויים הקודמים נשארו במקומם.\n"
                                         "לא ניתן לכתוב את הקובץ:\n" +
                                             shownPath(blocked) + "\nקיימת תיקייה באותו שם.");
        }
        EXPECT_EQ(zips().size(), 32);
        EXPECT_EQ(settings.value("misc", "lastBkpDate"), "31/01/2024");
        QDir(blocked).removeRecursively();
    }
}

} // namespace
} // namespace pekova::test
