#include "mainwindow/CommandLine.h"

#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "platform/Trace.h"
#include "support/TestServices.h"

namespace pekova::test {
namespace {

TEST(CommandLine, EveryRoleFindsItsFileAndItsCaller)
{
    const struct {
        const char* line;
        Role role;
        int status;
        const char* path;
        const char* handle;
    } cases[] = {
        {"", Role::Ledger, 2, "", ""},
        {"0 2 normal @/a  b/c@d.qdlx", Role::Ledger, 2, "/a  b/c@d.qdlx", ""},
        {"mergedFull 0000ABCD @/m.qdlx", Role::MergedFull, 0, "/m.qdlx", "0000ABCD"},
        {"mergedNormal ABCD @/m.qdlx", Role::MergedNormal, 1, "/m.qdlx", "0000ABCD"},
        {"0 1 import btnImport1 00000001 @/f", Role::Import, 1, "/f", "00000001"},
        {"0 1 syncfromfile btnSync 00000001 @/f", Role::SyncFromFile, 1, "/f", "00000001"},
        {"1 3 periodRep m 01/01/2024 31/03/2024 00000002 @/f @group@שני בנקים", Role::PeriodReport, 3, "/f",
         "00000002"},
        {"0 2 bankRepGizbary", Role::TreasurerBankReport, 2, "", ""},
        {"0 0 summarydetail 17 00000003 @/f", Role::SummaryDetail, 0, "/f", "00000003"},
        {"0 1 popup 9 00000004 @/f", Role::Popup, 1, "/f", "00000004"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.line);
        const CommandLine command = processCommandLine(each.line);
        EXPECT_EQ(command.role, each.role);
        EXPECT_EQ(int(command.writeStatus), each.status);
        EXPECT_EQ(command.filePath, each.path);
        EXPECT_EQ(command.callerHandle, each.handle);
    }
}

TEST(CommandLine, TheLineIsTracedWholeBeforeItIsRead)
{
    openLogFile({});
    EXPECT_THROW(processCommandLine("0 2 Normal @/a b.qdlx"), Failure);
    closeLogFile();
    EXPECT_TRUE(decodeText(readFile(folders::logs() + "/PekovaLog__1.txt"))
                    .contains("*** processCommandLine: theCommand: -->0 2 Normal @/a b.qdlx<--\r\n"));
}

TEST(CommandLine, ADetailTextMayHoldBlanksAndAtSigns)
{
    const CommandLine command =
        processCommandLine("0 0 detail 0000000A 5 01/03/2024 31/03/2024 $DET$a@b ושות$DET$ '-2','-10' @/f.qdlx");
    EXPECT_EQ(command.reportDetail, "a@b ושות");
    EXPECT_EQ(command.reportKindList, "'-2','-10'");
    EXPECT_EQ(command.reportToDate, day("31/03/2024"));
    EXPECT_EQ(command.filePath, "/f.qdlx");
}

TEST(CommandLine, AKindListNamesTheKindsBetweenItsApostrophes)
{
    EXPECT_EQ(quotedListItems("'-2','-10'"), QStringList({"-2", "-10"}));
    EXPECT_EQ(quotedListItems("'+5'"), QStringList{"+5"});
    EXPECT_EQ(quotedListItems("-2,-10"), QStringList());
    EXPECT_EQ(quotedListItems(" '-2'"), QStringList());
    EXPECT_EQ(quotedListItems("'-2','-1"), QStringList{"-2"});
}

TEST(CommandLine, AMissingOrBadFieldIsRefused)
{
    for (const char* line :
         {"0 2 Normal @/f", "0 2 normal", "0 9 normal @/f", "x 2 normal @/f", "mergedFull @/f", "mergedFull ../x @/f",
          "0 1 ImportProccess btn 00000001 @/f", "0 1 popup 7 00000004 @/f",
          "1 0 periodRep m 31/02/2024 31/03/2024 00000002 @/f", "0 0 detail 0000000A 5 01/03/2024 31/03/2024 @/f"})
        EXPECT_THROW(processCommandLine(line), Failure) << line;
}

TEST(CommandLine, AnUnknownWordIsToldInAPlainBoxWithoutTheUsualTitle)
{
    for (const auto& [line, text] :
         {std::pair{"0 2 Normal @/f", "wrong option"}, {"0 1 popup 7 00000004 @/f", "wrong popup type"}}) {
        ScriptedPrompts prompts;
        prompts.expect(text);
        EXPECT_FALSE(guarded(prompts, [&] { processCommandLine(line); }));
        EXPECT_EQ(prompts.lastIcon(), Message::Icon::None) << line;
        EXPECT_EQ(prompts.lastTitle(), " ") << line;
    }
}

} // namespace
} // namespace pekova::test
