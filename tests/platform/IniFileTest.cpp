#include "platform/IniFile.h"
#include "platform/TextFile.h"
#include "support/TestServices.h"

#include <thread>

namespace pekova::test {

TEST(IniFile, ChangesOneKeyAndKeepsTheRestAsItStood)
{
    IniFile ini(inHome("a.ini"));
    replaceFile(ini.path(), "; note\r\n[Misc]\r\nName = \xF9\xEC\xE5\xED\r\n\r\n[jobs]\r\nfile1=a,b\\c\r\n");
    EXPECT_EQ(ini.value("misc", "name"), "שלום");
    EXPECT_EQ(ini.find("misc", "file1"), std::nullopt);

    ini.setValue("MISC", "debug", "1\n[jobs]");
    EXPECT_EQ(readFile(ini.path()),
              "; note\r\n[Misc]\r\nName = \xF9\xEC\xE5\xED\r\ndebug=1 [jobs]\r\n\r\n[jobs]\r\nfile1=a,b\\c\r\n");
}

TEST(IniFile, GivesBackWhatWasWritten)
{
    IniFile ini(inHome("a.ini"));
    // A long value, such as a list of jobs or a deep path, comes back whole.
    for (const QString& value : {u""_s, u"₪ 日本"_s, u" padded "_s, u"\"quoted\""_s, u"a=b;c"_s, QString(2000, u'x')}) {
        ini.setValue("s", "k", value);
        EXPECT_EQ(ini.find("s", "k"), value);
    }
}

TEST(IniFile, WritersAtTheSameMomentLoseNoKey)
{
    const QString path = inHome("a.ini");
    const auto write = [&](const QString& writer) {
        for (int key = 0; key < 20; ++key)
            IniFile(path).setValue("s", writer + QString::number(key), "1");
    };
    {
        const std::jthread other(write, u"a"_s);
        write(u"b"_s);
    }
    EXPECT_EQ(IniFile(path).entries("s").size(), 40);
}

} // namespace pekova::test
