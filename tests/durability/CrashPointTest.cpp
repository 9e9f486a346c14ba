#include "durability/Crashes.h"

#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <map>

#include <iostream>

namespace pekova::test {
namespace {

const QStringList operations{u"edit"_s,     u"import"_s, u"reconcile"_s, u"history"_s,
                             u"transfer"_s, u"move"_s,   u"upgrade"_s,   u"jet"_s};

/// Super-journals, and journals that SQLite would still roll back.
QStringList unsettledJournals(const QDir& folder)
{
    QStringList found = folder.entryList({u"*-mj*"_s}, QDir::Files | QDir::Hidden);
    for (const QString& name : folder.entryList({u"*-journal"_s}, QDir::Files | QDir::Hidden)) {
        QFile journal(folder.filePath(name));
        if (journal.open(QIODevice::ReadOnly) && journal.read(1) != QByteArray(1, '\0') && journal.size() > 0)
            found << name;
    }
    return found;
}

/// What the operation writes beside its data files, such as the original of a converted file, by name.
std::map<QString, QByteArray> writtenBeside(const QDir& before, const QDir& after, const QStringList& files)
{
    std::map<QString, QByteArray> written;
    for (const QString& name : after.entryList(QDir::Files | QDir::Hidden)) {
        const QByteArray bytes = readFile(after.filePath(name));
        if (!files.contains(name) && (!before.exists(name) || readFile(before.filePath(name)) != bytes))
            written[name] = bytes;
    }
    return written;
}

struct CrashPoint {
    QString operation;
    /// "crash": the process ends; "drop" and "tear": the power goes, in the driver's two ways.
    QString cut;
};

class CrashPointTest : public testing::TestWithParam<CrashPoint> {};

/// The process crashes, or the power goes, at each step of writing a file in turn, from the first until the operation
/// gets through, and once more after it has: every cut leaves all the files before, or all after, and the last one
/// after; a file that the operation writes beside them is there whole, or not at all. That is what SQLite sees in a
/// copy of the files; the files themselves are first opened as the program's next start would, which must leave nothing
/// to roll back beside them, and the same state, or the state after when that start finishes the operation itself.
TEST_P(CrashPointTest, EveryStepOfWritingLeavesTheStateBeforeOrAfter)
{
    const CrashRig rig(GetParam().operation);
    if (!rig.skipReason().isEmpty())
        GTEST_SKIP() << rig.skipReason().toStdString();
    const QString& cut = GetParam().cut;
    const QDir beforeFolder = rig.copy(u"before"_s);
    const FolderState before = stateOf(beforeFolder, rig.files());
    const QDir afterFolder = rig.copy(u"after"_s);
    ASSERT_TRUE(rig.runToEnd(afterFolder));
    const FolderState after = stateOf(afterFolder, rig.files());
    const auto beside = writtenBeside(beforeFolder, afterFolder, rig.files());

    constexpr int mostSteps = 5000;
    int step = 1;
    int endedBefore = 0;
    for (; step < mostSteps; ++step) {
        SCOPED_TRACE("cut at step " + std::to_string(step));
        const QDir folder = rig.copy(u"round"_s);
        const bool isCut = rig.runAndCrashAt(folder, step, cut);
        for (const auto& [name, bytes] : beside)
            EXPECT_TRUE(!folder.exists(name) || readFile(folder.filePath(name)) == bytes) << name.toStdString();
        const FolderState seen = stateOf(copyOf(folder, u"seen"_s), rig.files());
        rig.openAgain(folder);
        const QStringList journals = unsettledJournals(folder);
        EXPECT_TRUE(journals.isEmpty()) << journals.join(u", "_s).toStdString();
        const FolderState opened = stateOf(folder, rig.files());
        EXPECT_TRUE(opened == seen || opened == after) << opened.join(u", "_s).toStdString();
        if (!isCut) {
            EXPECT_TRUE(seen == after) << "what the operation reported as stored is lost: "
                                       << seen.join(u", "_s).toStdString();
            break;
        }
        if (seen == before)
            ++endedBefore;
        else if (seen != after)
            ADD_FAILURE() << seen.join(u", "_s).toStdString();
    }
    ASSERT_LT(step, mostSteps);
    std::cout << rig.operation().toStdString() << ", " << cut.toStdString() << ": " << step - 1 << " steps of writing, "
              << endedBefore << " cuts before and " << step - 1 - endedBefore << " after, and one after the end"
              << std::endl;
}

std::vector<CrashPoint> crashPoints()
{
    std::vector<CrashPoint> points;
    for (const QString& cut : {u"crash"_s, u"drop"_s, u"tear"_s}) {
        for (const QString& operation : operations)
            points.push_back({operation, cut});
    }
    // A copy into another file commits that file alone, which is attached to the source's connection.
    points.push_back({u"copy"_s, u"drop"_s});
    return points;
}

INSTANTIATE_TEST_SUITE_P(Operations, CrashPointTest, testing::ValuesIn(crashPoints()),
                         [](const testing::TestParamInfo<CrashPoint>& info) {
                             return (info.param.operation + u'_' + info.param.cut).toStdString();
                         });

} // namespace
} // namespace pekova::test
