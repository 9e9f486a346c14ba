#include "durability/Crashes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>

namespace pekova::test {
namespace {

class CrashPointTest : public testing::TestWithParam<QString> {};

/// The process crashes at each step of writing a file in turn, from the first until the operation gets through:
/// every one of them leaves all the files before, or all after, and once they have been opened again no super-journal
/// of a change of two files is left beside them.
TEST_P(CrashPointTest, EveryStepOfWritingLeavesTheStateBeforeOrAfter)
{
    const CrashRig rig(GetParam());
    const QDir beforeFolder = rig.copy(u"before"_s);
    const FolderState before = stateOf(beforeFolder, rig.files());
    const QDir afterFolder = rig.copy(u"after"_s);
    ASSERT_TRUE(rig.runToEnd(afterFolder));
    const FolderState after = stateOf(afterFolder, rig.files());

    constexpr int mostSteps = 5000;
    int step = 1;
    int endedBefore = 0;
    for (; step < mostSteps; ++step) {
        const QDir folder = rig.copy(u"round"_s);
        if (!rig.runAndCrashAt(folder, step))
            break;
        const FolderState state = stateOf(folder, rig.files());
        if (state == before)
            ++endedBefore;
        else if (state != after)
            ADD_FAILURE() << "crashed at step " << step << ": " << state.join(u", "_s).toStdString();
        rig.openAgain(folder);
        EXPECT_THAT(folder.entryList({u"*-mj*"_s}, QDir::Files | QDir::Hidden), testing::IsEmpty())
            << "crashed at step " << step;
    }
    ASSERT_LT(step, mostSteps);
    std::cout << rig.operation().toStdString() << ": " << step - 1 << " steps of writing, " << endedBefore
              << " crashes before and " << step - 1 - endedBefore << " after" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Operations, CrashPointTest, testing::Values(u"edit"_s, u"transfer"_s, u"move"_s, u"history"_s),
                         [](const testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

} // namespace
} // namespace pekova::test
