#include "durability/Crashes.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <iostream>

namespace pekova::test {
namespace {

/// A mount namespace of our own, in which an ordinary user is root too and may mount; root alone could also drop its
/// right to pass over permissions, but a read-only mount stops everybody.
bool haveMountNamespaces()
{
    QProcess process;
    process.start(u"unshare"_s, {u"-rm"_s, u"true"_s});
    return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

const QString readOnlyFolder =
    u"unshare -rm sh -c 'mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" && exec \"$2\" run \"$3\" \"$1\"' "
    "sh \"$1\" \"$2\" \"$3\""_s;

/// A disk of its own, full to the last byte once the files are on it. They are copied back when the driver ends.
const QString fullDisk =
    u"unshare -rm sh -c 'mkdir -p \"$1.disk\" && mount -t tmpfs -o size=64m tmpfs \"$1.disk\" && "
    "cp -a \"$1\"/. \"$1.disk\"/ && { cat /dev/zero > \"$1.disk/filler\"; } 2>/dev/null; "
    "\"$2\" run \"$3\" \"$1.disk\"; rm \"$1.disk/filler\"; cp -a \"$1.disk\"/. \"$1\"/' sh \"$1\" \"$2\" \"$3\""_s;

struct Limit {
    const char* name;
    const QString& command;
    /// What the message must say, when anything in particular.
    QString reason;
};

class LimitsTest : public testing::TestWithParam<QString> {};

/// Each operation that changes data files, in a read-only folder and on a full disk: the user is told in Hebrew, and
/// every file keeps what it held. A full disk is named as such, and not taken for a damaged file.
TEST_P(LimitsTest, AReadOnlyFolderOrAFullDiskGivesAMessageAndTheStateBefore)
{
    if (!haveMountNamespaces())
        GTEST_SKIP() << "this system lets nobody make a mount namespace, so no folder can be made read-only or full";
    const CrashRig rig(GetParam());
    if (!rig.skipReason().isEmpty())
        GTEST_SKIP() << rig.skipReason().toStdString();
    const FolderState before = stateOf(rig.copy(u"before"_s), rig.files());

    for (const Limit& limit :
         {Limit{"a read-only folder", readOnlyFolder}, Limit{"a full disk", fullDisk, u"אין מקום בדיסק"_s}}) {
        SCOPED_TRACE(limit.name);
        const QDir folder = rig.copy(u"limited"_s);
        const QString told = rig.runUnder(folder, limit.command);
        EXPECT_TRUE(told.contains(QRegularExpression(u"[\u05d0-\u05ea]"_s))) << told.toStdString();
        EXPECT_TRUE(told.contains(limit.reason) && !told.contains(u"פגום"_s)) << told.toStdString();
        EXPECT_EQ(stateOf(folder, rig.files()), before);
        std::cout << rig.operation().toStdString() << " on " << limit.name << ": "
                  << told.trimmed().replace(u'\n', u' ').left(160).toStdString() << std::endl;
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, LimitsTest,
                         testing::Values(u"edit"_s, u"import"_s, u"reconcile"_s, u"history"_s, u"transfer"_s, u"move"_s,
                                         u"upgrade"_s, u"jet"_s),
                         [](const testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

} // namespace
} // namespace pekova::test
