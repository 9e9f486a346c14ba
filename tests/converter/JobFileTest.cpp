#include "converter/ConverterTest.h"
#include "converter/ReportCommands.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"

namespace pekova::test {

using JobFileTest = ConverterTest;

TEST_F(JobFileTest, EveryFormIsSavedAsTheLatest)
{
    const struct {
        QString version, stored, saved;
    } cases[] = {
        // A line that ends at its source has no number, and leaves its later options empty.
        {"", "CSV,2,1,3,1,/in/a.csv", "CSV,2,1,3,1,0,0,/in/a.csv,,,,,"},
        {"", "CSV,0,0,0,0,3,/in/a.csv", "CSV,0,0,0,0,3,0,/in/a.csv,0,0,1,0,0"},
        {"", "CSV,0,0,0,0,,/in/a.csv,june", "CSV,0,0,0,0,0,0,/in/a.csv,june,0,1,0,0"},
        {"1.0", "CSV,0,1,0,0,-2,1,/in/a.csv,june,ignored,9", "CSV,0,1,0,0,-2,1,/in/a.csv,june,0,1,0,0"},
        {"2.0", "חשבשבת,0,0,0,1,0,0,/a,0,COMMAND4,7", "חשבשבת,0,0,0,1,0,0,/a,0,COMMAND4,7,0,0"},
        {"3.0", "Excel,0,0,0,0,0,0,/a,0,0,7, |2 EQUALA2 |2 n |2 date,1",
         "Excel,0,0,0,0,0,0,/a,0,0,7, |2 EQUALA2 |2 n |2 date,0"},
        {"4.0", "Later,x,-1,0,0,y,0,/a", "Later,0,0,0,0,0,0,/a,0,0,1,0,0"},
    };
    for (const auto& [version, stored, saved] : cases) {
        config.setValue("misc", "ver", version);
        config.setValues("files", {{"file1", stored}, {"file3", "after a gap"}});
        JobFile file(configPath);
        file.save(file.load());
        EXPECT_EQ(config.value("files", "file1"), saved);
        EXPECT_EQ(config.entries("files").size(), 2U);
        EXPECT_EQ(config.value("misc", "ver"), "4.0");
    }
    config.setValue("misc", "ver", "5.0");
    EXPECT_FALSE(JobFile(configPath).hasKnownForm());
}

TEST_F(JobFileTest, SaveKeepsFormulasAndReportCommandsAndRefusesACommaInAPath)
{
    config.setValue("HASH", "COMMAND1", "x,1,2");
    config.setValue("command lines", "line3", "stale");
    JobList list{.jobs = {{.id = 4, .source = "/in/a.csv", .linkedTables = true}},
                 .lastJobNumber = 9,
                 .runCommandLines = true,
                 .commandLines = {"\"/my tools/fetch\" \"now\"", ""}};
    list.jobs[0].computed = {{{"=IF(A2=1,\"[x]\",B2)", "נטו", ComputedType::Number}, {"=A2", "b", ComputedType::None}}};
    JobFile file(configPath);
    file.save(list);

    EXPECT_EQ(
        config.value("files", "file1"),
        "Excel,0,0,0,0,0,0,/in/a.csv,0,0,4, |1 EQUALIF(A2EQUAL1COMMA\"SQUARELEFTxSQUARERIGHT\"COMMAB2) |1 נטו |1 number ||  |2 EQUALA2 |2 b |2 ,1");
    const JobList loaded = file.load();
    EXPECT_EQ(loaded.jobs, list.jobs);
    EXPECT_EQ(loaded.lastJobNumber, 9);
    EXPECT_EQ(loaded.commandLines, list.commandLines);
    EXPECT_TRUE(loaded.runCommandLines);
    EXPECT_EQ(config.value("HASH", "COMMAND1"), "x,1,2");

    const QByteArray before = readFile(configPath);
    list.jobs.push_back({.id = 5, .source = "/in/a,b.csv"});
    EXPECT_THAT([&] { file.save(list); },
                testing::ThrowsMessage<Failure>(testing::HasSubstr(shownPath("/in/a,b.csv").toStdString())));
    EXPECT_EQ(readFile(configPath), before);
}

TEST_F(JobFileTest, ReportCommandsNeverShareANumberAndFollowTheirFolders)
{
    ReportCommands commands(configPath);
    EXPECT_THROW(commands.save({{}, "12", "3"}), Failure);
    commands.setFolders({"/h/", "/r/", "/e/"});
    EXPECT_THROW(commands.save({{}, "12", "3", "a,b"}), Failure);

    commands.save(commands.save({{}, "12", "3"}));
    commands.remove("COMMAND1");
    EXPECT_EQ(commands.save({{}, "7", "1", "d"}).key, "COMMAND3");
    config.setValue("HASH", "Lastindex", "broken");
    commands.setFolders({"/my h/", "/my /r/", "/my e/"});

    // A key that is no command's, however near, is no command.
    config.setValues("HASH", {{"COMMAND03", "x,1,2"}, {"COMMAND 2", "x,1,2"}});
    ASSERT_EQ(commands.all().size(), 1U);
    EXPECT_THAT(commands.all()[0].words(),
                testing::ElementsAre("/my h/repgen.exe", "/7", "/AccLedger", "//my /r/rpgn1.rpd", "/7-1", "/4",
                                     "/////my e/7-1.txt"));
    EXPECT_EQ(commands.save({{}, "8", "1"}).key, "COMMAND4");
}

} // namespace pekova::test
