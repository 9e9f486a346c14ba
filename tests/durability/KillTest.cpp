#include "durability/Crashes.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

namespace pekova::test {
namespace {

using std::chrono::microseconds;

const QStringList operations{u"edit"_s,     u"import"_s, u"reconcile"_s, u"history"_s,
                             u"transfer"_s, u"move"_s,   u"upgrade"_s,   u"jet"_s};

/// PEKOVA_KILL_ROUNDS is the number of rounds of all operations together; a few when it is not set.
int roundsOfEach()
{
    const int total = qEnvironmentVariableIntValue("PEKOVA_KILL_ROUNDS");
    return total > 0 ? int(std::ceil(double(total) / double(operations.size()))) : 2;
}

/// The names of the files in a folder.
QStringList namesIn(const QDir& folder)
{
    return folder.entryList(QDir::Files | QDir::Hidden);
}

class KillTest : public testing::TestWithParam<QString> {};

/// The process is killed at a random moment of the operation, after which the files open, pass the integrity check and
/// hold what they held before or what the whole operation gives, in every file at once. The kills are spread evenly
/// over the span in which an operation that is not disturbed writes its files, and a tenth of it on either side, for
/// most of the rest of an operation writes nothing. What is left beside the files once they have been opened again is
/// counted.
TEST_P(KillTest, EveryKillLeavesTheStateBeforeOrAfter)
{
    const CrashRig rig(GetParam());
    if (!rig.skipReason().isEmpty())
        GTEST_SKIP() << rig.skipReason().toStdString();

    const QDir beforeFolder = rig.copy(u"before"_s);
    const FolderState before = stateOf(beforeFolder, rig.files());
    const QDir afterFolder = rig.copy(u"after"_s);
    const auto times = rig.runToEnd(afterFolder);
    ASSERT_TRUE(times) << "the operation failed without a kill";
    const FolderState after = stateOf(afterFolder, rig.files());
    ASSERT_NE(before, after);
    rig.openAgain(afterFolder);
    const QStringList known = namesIn(beforeFolder) + namesIn(afterFolder);
    // A few more runs, since each takes its own time.
    microseconds firstStep = times->firstStep;
    microseconds lastStep = times->lastStep;
    for (int run = 0; run < 3; ++run) {
        const auto more = rig.runToEnd(rig.copy(u"measured"_s));
        ASSERT_TRUE(more);
        firstStep = std::min(firstStep, more->firstStep);
        lastStep = std::max(lastStep, more->lastStep);
    }
    const microseconds margin = (lastStep - firstStep) / 10;
    const microseconds earliest = std::max(firstStep - margin, microseconds(0));
    const microseconds latest = lastStep + margin;

    const quint32 seed = qEnvironmentVariableIsSet("PEKOVA_KILL_SEED")
                             ? quint32(qEnvironmentVariableIntValue("PEKOVA_KILL_SEED"))
                             : QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    const int rounds = roundsOfEach();
    int endedBefore = 0;
    int endedAfter = 0;
    int endedElsewhere = 0;
    QStringList leftOver;
    for (int round = 0; round < rounds; ++round) {
        const QDir folder = rig.copy(u"round"_s);
        const microseconds delay = earliest + microseconds(random.bounded(qint64((latest - earliest).count()) + 1));
        rig.runAndKill(folder, delay);
        const FolderState state = stateOf(folder, rig.files());
        if (state == before) {
            ++endedBefore;
        } else if (state == after) {
            ++endedAfter;
        } else {
            ++endedElsewhere;
            ADD_FAILURE() << "killed after " << delay.count() << " µs (seed " << seed
                          << "): " << state.join(u", "_s).toStdString();
        }
        rig.openAgain(folder);
        for (const QString& name : namesIn(folder)) {
            if (!known.contains(name))
                leftOver << name;
        }
    }
    leftOver.removeDuplicates();
    std::cout << rig.operation().toStdString() << ": " << rounds << " kills from " << earliest.count() << " to "
              << latest.count() << " µs of " << times->took.count() << " µs, " << endedBefore << " before, "
              << endedAfter << " after, " << endedElsewhere << " neither; files left over: "
              << (leftOver.isEmpty() ? u"none"_s : leftOver.join(u", "_s)).toStdString() << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Operations, KillTest, testing::ValuesIn(operations),
                         [](const testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

} // namespace
} // namespace pekova::test
