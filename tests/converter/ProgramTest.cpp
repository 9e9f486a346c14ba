#include "converter/ConversionRun.h"
#include "converter/ConverterTest.h"

#include <QProcess>

namespace pekova::test {

using ConverterProgramTest = ConverterTest;

TEST_F(ConverterProgramTest, ARunListConvertsItsJobsAndEndsWithNobodyThere)
{
    saveJobs({{.id = 2, .source = write("in/two.csv", "a,2"), .format = "CSV"},
              {.id = 3, .source = write("in/three.csv", "a,3"), .format = "CSV"},
              {.id = 5, .source = write("in/five.csv", ""), .format = "CSV"}});
    QProcess trovix;
    trovix.start(programPath("Trovix"), {"2,5"});

    // Two messages count down for eleven seconds each.
    ASSERT_TRUE(trovix.waitForFinished(150'000));
    EXPECT_EQ(trovix.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(trovix.exitCode(), 0);
    EXPECT_EQ(rowsOf("two.xls"), QStringList{"'a|2"});
    EXPECT_FALSE(QFile::exists(inHome("out/three.xls")));
    EXPECT_EQ(rowsOf("five.xls"), QStringList{QStringList(10, "'EMPTYFILE").join('|')});
}

TEST_F(ConverterProgramTest, ARunListWithoutSettingsEndsAtOnceAndSaysThatItConvertedNothing)
{
    ASSERT_FALSE(QFile::exists(configPath));
    QProcess trovix;
    trovix.start(programPath("Trovix"), {"a"});

    // Nothing counts down and nothing waits for a click.
    ASSERT_TRUE(trovix.waitForFinished(30'000));
    EXPECT_EQ(trovix.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(trovix.exitCode(), notAllConvertedExitCode);
    EXPECT_FALSE(QFile::exists(configPath));
}

} // namespace pekova::test
