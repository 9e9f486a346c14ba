#include "converter/FieldText.h"
#include "converter/HebrewText.h"
#include "support/TestServices.h"

namespace pekova::test {

TEST(FieldTextTest, QuotationMarksProtectCommas)
{
    const std::pair<QString, QStringList> cases[] = {
        {R"(a,"b,c",d)", {"a", "b,c", "d"}},
        {R"(a,"",b,)", {"a", "", "b", ""}},
        {R"("say ""x, y""",b""c)", {R"(say "x, y")", R"(b"c)"}},
        {R"("""a""",1)", {R"("a")", "1"}},
        {R"(a,"open,b)", {"a", "open", "b"}},
        {R"(="0012",="",$COMMA$)", {"0012", "", "$COMMA$"}},
        {R"(כהן בע"מ,5,לוי בע"מ,"ש"ח, נטו")", {"כהן בעמ", "5", "לוי בעמ", "שח, נטו"}},
    };
    for (const auto& [line, fields] : cases)
        EXPECT_EQ(splitQuotedLine(line, u',').join('|'), fields.join('|')) << line.toStdString();
}

TEST(FieldTextTest, ReversalTurnsHebrewAndLeavesAmountsAndDatesWhole)
{
    const std::pair<QString, QString> cases[] = {
        {"שלום 123 abc", "abc 123 םולש"},
        {"abc 12", "abc 12"},
        {"12 abc", "abc 12"},
        {"(12/05/2009)", "(12/05/2009)"},
        {"א-ב", "ב-א"},
        {"  <ב>  א ", "א >ב<"},
        {"1,234.50", "1,234.50"},
        {"-1,234.50", "-1,234.50"},
        {"05-01-24", "05-01-24"},
        {R"("מ""עב")", R"(בע"מ)"},
        {"\"", "\""},
        {"", ""},
    };
    for (const auto& [field, cleaned] : cases)
        EXPECT_EQ(cleanFieldText(field, true), cleaned);
}

TEST(HebrewTextTest, RepairsRestoreEveryLetterAndSpareSoundText)
{
    const QString letters = "אבגדהוזחטיךכלםמןנסעףפץצקרשת";
    EXPECT_EQ(repairCrtvText(u"€\x81‚ƒ„…†‡ˆ‰\x8A‹\x8C\x8D\x8E\x8F\x90‘’“”•–—˜™\x9A"_s), letters);
    EXPECT_EQ(repairRivhitText("αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·"), letters);
    EXPECT_EQ(repairEruitText("àáâãäåæçèéêëìíîïðñòóôõö÷øùú"), letters);
    EXPECT_EQ(repairEruitText(u"\uECF9\uEDE5"_s), "שלום");

    const QString sound = "סכום net 12.5";
    EXPECT_EQ(repairCrtvText(sound), sound);
    EXPECT_EQ(repairRivhitText(sound), sound);
    EXPECT_EQ(repairEruitText(sound), sound);
}

} // namespace pekova::test
