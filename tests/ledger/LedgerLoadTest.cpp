#include "ledger/LedgerLoad.h"

#include "classification/ui/ClassificationWindows.h"
#include "ledger/FirstLoadAhead.h"
#include "ledger/LineParts.h"
#include "ledger/LineStore.h"
#include "ledger/Repairs.h"
#include "platform/Failure.h"
#include "support/SessionTest.h"

namespace pekova::test {
namespace {

using testing::ElementsAre;

class LedgerLoadTest : public SessionTest {
protected:
    bool prepare(std::optional<ResetChoice> choice = {}, FirstLoadAhead* ahead = nullptr,
                 std::function<bool(LineTable)> correctBadLines = {})
    {
        ClassificationWindows windows(nullptr, prompts);
        return prepareLedger(
            services, file,
            {.classification = windows, .correctBadLines = correctBadLines, .askResetLine = [=] { return choice; }},
            ahead);
    }

    /// Read ahead from a copy of the file as it is now, as a window's first load reads it.
    std::unique_ptr<FirstLoadAhead> readAhead() const
    {
        const QString copy = file.path() + u'b';
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(file.path(), copy));
        return std::make_unique<FirstLoadAhead>(file.path(), copy);
    }
};

/// Each case once as the checks find it through the file itself, and once as they find it read ahead from a copy.
class FirstLoadTest : public LedgerLoadTest, public testing::WithParamInterface<bool> {
protected:
    bool prepare()
    {
        const std::unique_ptr<FirstLoadAhead> ahead = GetParam() ? readAhead() : nullptr;
        return LedgerLoadTest::prepare({}, ahead.get(), [this](LineTable table) {
            badTables.push_back(table);
            return true;
        });
    }

    std::vector<LineTable> badTables;
};

INSTANTIATE_TEST_SUITE_P(Ahead, FirstLoadTest, testing::Bool());

TEST_P(FirstLoadTest, RepairsWhatNeedsNoDecision)
{
    file.addResetLine("01/01/2024", 10.1, "a");
    file.add({.date = "02/01/2024",
              .amount = -2.675,
              .kind = "-77",
              .typeNum = 123456,
              .more = {{"zee", "coord1"}, {"memo", "xyz"}}});
    const qint64 typed = file.add(
        {.date = "03/01/2024",
         .amount = 5,
         .kind = "+1",
         .confirm = "",
         .more = {
             {"TypeNum", QVariant()}, {"detail", QVariant()}, {"ownForeColor", QVariant()}, {"memo", "newline ירוק"}}});
    file.add({.date = "01/01/2020", .amount = 1.004, .kind = "+77", .table = "pekovaH"});
    file.add({.date = "01/01/2024", .amount = -1, .kind = "-77", .typeNum = 7, .table = "pekova_summary_details"});
    setFileDefault(file, "Credit", -5000);

    ASSERT_TRUE(prepare());

    EXPECT_THAT(file.rows("SELECT kind, TypeNum, [in], out, zee, memo, detail, confirm, ownForeColor FROM pekova"),
                ElementsAre("+0|500001|10.1|0|ZZZZZZZZZZ||a| |-1", "-0|100001|0|2.68| |ללא צבע| | |-1",
                            "+1|500001|5|0| |newline ירוק| | |-1"));
    EXPECT_THAT(file.rows("SELECT kind, [in] FROM pekovaH"), ElementsAre("+0|1"));
    EXPECT_THAT(file.rows("SELECT kind, TypeNum FROM pekova_summary_details"), ElementsAre("-0|100001"));
    EXPECT_EQ(fileDefault<double>(file, "Credit"), 5000);

    // The mark of a line that was just typed is left to the load, which goes to that line.
    const qint64 later = file.add({.date = "04/01/2024", .amount = 1, .more = {{"memo", "newline xyz"}}});
    const Ledger ledger = loadLedger(services, file);
    // Of two, the later in the ledger's order.
    EXPECT_EQ(ledger.newLine, (LineRef{LineTable::Ledger, later}));
    EXPECT_EQ(ledger.lines[2].memo, "ירוק");
    EXPECT_EQ(file.field(typed, "memo"), "ירוק");
    EXPECT_EQ(file.field(later, "memo"), "ללא צבע");
}

TEST_P(FirstLoadTest, RefusesAnImpossibleTypeNumberBeforeAnyRepair)
{
    const qint64 id = file.add({.date = "01/01/2024", .amount = -1, .kind = "-77"});
    file.addType(460000, "x");
    EXPECT_THROW(prepare(), Failure);
    EXPECT_EQ(file.field(id, "kind"), "-77");
}

TEST_P(FirstLoadTest, LetsTheUserCorrectTheBadLinesThatTheRepairsLeft)
{
    file.addResetLine("01/01/2024", 10);
    // Bad until the repair gives it the undefined income type.
    file.add({.date = "02/01/2024", .amount = 5, .kind = "+1", .more = {{"TypeNum", QVariant()}}});
    ASSERT_TRUE(prepare());
    EXPECT_THAT(badTables, ElementsAre());

    file.add({.date = "01/01/2020", .amount = 5, .more = {{"out", 3}}, .table = "pekovaH"});
    ASSERT_TRUE(prepare());
    EXPECT_THAT(badTables, ElementsAre(LineTable::History));
}

TEST_F(LedgerLoadTest, LinesReadInPartsOrAheadComeInTheCanonicalOrderAsTheFileHoldsThemNow)
{
    file.addResetLine("01/01/2024", 10);
    // Enough lines on one day that each part of a reading holds some, which the order must interleave.
    for (int line = 0; line < 9; ++line)
        file.add({.date = "02/01/2024",
                  .amount = line % 2 ? 5.0 : -5.0,
                  .detail = QString(QChar(u'a' + 8 - line)),
                  .kind = line % 2 ? "+1" : "-1"});
    // Ids as high as a large ledger's, which is read in parts.
    file.exec("UPDATE pekova SET id = id + 30000");
    const auto idsOf = [](const std::vector<Line>& lines) {
        QStringList ids;
        for (const Line& line : lines)
            ids << QString::number(line.ref.id);
        return ids.join(u' ');
    };
    std::vector<Line> sorted = readLines(file, LineTable::Ledger);
    sortCanonically(sorted);
    const QString canonical = idsOf(sorted);

    EXPECT_EQ(idsOf(readSortedLines(file)), canonical);
    EXPECT_EQ(idsOf(readAhead()->lines.take(file)), canonical);

    const std::unique_ptr<FirstLoadAhead> ahead = readAhead();
    const qint64 added = file.add("01/01/2023", 7);
    EXPECT_EQ(idsOf(ahead->lines.take(file)), QString::number(added) + u' ' + canonical);

    // What is not stored yet is seen only through the file's own connection.
    Savepoint change(file);
    const qint64 earlier = file.add("01/01/2022", 7);
    EXPECT_EQ(idsOf(readSortedLines(file)),
              QString::number(earlier) + u' ' + QString::number(added) + u' ' + canonical);
}

TEST_F(LedgerLoadTest, LinesReadInPartsKeepTheOrderWhereIdsFollowTheDatesAndWhereALaterIdHasAnEarlierDate)
{
    // As a ledger grows: each id a day later than the one before, so that each part is a long stretch of the order,
    // but for lines that are stored later for days that are earlier or far ahead.
    QDate day(2024, 1, 1);
    for (int line = 0; line < 40; ++line)
        file.add(formatDate(day.addDays(line)), line % 3 ? 10 : -10);
    for (const int offset : {-30, 5, 90, 17})
        file.add(formatDate(day.addDays(offset)), -1);
    file.exec("UPDATE pekova SET id = id + 30000");
    std::vector<Line> sorted = readLines(file, LineTable::Ledger);
    sortCanonically(sorted);

    const std::vector<Line> inParts = readSortedLines(file);
    ASSERT_EQ(inParts.size(), sorted.size());
    for (size_t line = 0; line < sorted.size(); ++line)
        EXPECT_EQ(inParts[line].ref, sorted[line].ref) << line;
}

TEST_F(LedgerLoadTest, PartsHoldAboutAsManyLinesWhereImportsLeftIdsUnused)
{
    for (int line = 0; line < 40; ++line)
        file.add(formatDate(QDate(2024, 1, 1 + line % 7)), line % 3 ? 10 : -10);
    // Half of them imported again and again, each time under new ids.
    file.exec("UPDATE pekova SET id = id + CASE WHEN id <= 20 THEN 30000 ELSE 1000000 END");
    const std::vector<IdRange> ranges = idRanges(file);
    ASSERT_GT(ranges.size(), 1U);
    qint64 lines = 0;
    for (const IdRange range : ranges) {
        const qint64 inRange =
            *file.value<qint64>("SELECT count(*) FROM pekova WHERE id BETWEEN ? AND ?", range.first, range.last);
        EXPECT_NEAR(double(inRange), 40.0 / double(ranges.size()), 1) << range.first;
        lines += inRange;
    }
    EXPECT_EQ(lines, 40);
}

/// Ids as another tool may give them, as SQL of the ids 1 to 40: negative, odd and even; spread over the whole range;
/// at its very ends.
class IdsAnywhereTest : public LedgerLoadTest, public testing::WithParamInterface<const char*> {};

INSTANTIATE_TEST_SUITE_P(Ids, IdsAnywhereTest,
                         testing::Values("id * 50000 - 1000001", "(id - 20) * 230000000000000000",
                                         "CASE id WHEN 1 THEN -9223372036854775807 - 1 WHEN 2 THEN 9223372036854775807 "
                                         "ELSE id END"));

TEST_P(IdsAnywhereTest, LinesReadInPartsAreReadOnceEach)
{
    for (int line = 0; line < 40; ++line)
        file.add(formatDate(QDate(2024, 1, 1 + line % 7)), line % 3 ? 10 : -10);
    file.exec(u"UPDATE pekova SET id = %1"_s.arg(QString::fromLatin1(GetParam())));
    std::vector<Line> sorted = readLines(file, LineTable::Ledger);
    ASSERT_EQ(sorted.size(), 40U);
    sortCanonically(sorted);

    const std::vector<Line> inParts = readSortedLines(file);
    ASSERT_EQ(inParts.size(), sorted.size());
    for (size_t line = 0; line < sorted.size(); ++line)
        EXPECT_EQ(inParts[line].ref, sorted[line].ref) << line;
}

/// What a check finds wherever in a large ledger the line lies, read ahead or after a change.
TEST_F(LedgerLoadTest, TheChecksOfALargeLedgerFindWhatLiesInAnyOfItsParts)
{
    // Gives the ids of a clean ledger whose ids are as high as a large one's, which is checked in parts.
    const auto cleanLedger = [this] {
        file.exec("DELETE FROM pekova");
        file.addResetLine("01/01/2024", 10);
        for (int line = 1; line < 12; ++line)
            file.add(u"%1/01/2024"_s.arg(line + 1, 2, 10, QChar(u'0')), line % 2 ? 5 : -5);
        file.exec("UPDATE pekova SET id = id + 30000");
        std::vector<qint64> ids;
        for (const QString& id : file.rows("SELECT id FROM pekova ORDER BY id"))
            ids.push_back(id.toLongLong());
        return ids;
    };
    struct Case {
        FirstCheck check;
        QString column;
        QVariant value;
    };
    const Case cases[] = {
        {FirstCheck::InvalidNumbers, "TypeNum", 460000}, {FirstCheck::NeedsRepairs, "ownForeColor", QVariant()},
        {FirstCheck::NeedsRepairs, "out", 2.675},        {FirstCheck::BadLines, "date", "x"},
        {FirstCheck::BlankReferences, "confirm", ""},    {FirstCheck::NewLineMarks, "memo", "newline ירוק"}};
    for (const auto& [check, column, value] : cases) {
        for (const size_t place : {0, 5, 11}) {
            const qint64 id = cleanLedger().at(place);
            const std::string what = u"%1 on line %2"_s.arg(column).arg(place).toStdString();
            const std::unique_ptr<FirstLoadAhead> ahead = readAhead();
            EXPECT_FALSE(ahead->finds(check, file)) << what;
            file.set(id, column, value);
            // A change after the copy is seen, and so is what the copy holds.
            EXPECT_TRUE(ahead->finds(check, file)) << what;
            EXPECT_TRUE(readAhead()->finds(check, file)) << what;
        }
    }
    // What holds no lines is checked once, with one of the parts.
    cleanLedger();
    file.addType(460000, "x");
    EXPECT_TRUE(readAhead()->finds(FirstCheck::InvalidNumbers, file));
    setFileDefault(file, "Credit", -5000);
    EXPECT_TRUE(readAhead()->finds(FirstCheck::NeedsRepairs, file));
}

TEST_F(LedgerLoadTest, EveryWritableReadingGivesALineWrittenSinceTheBlanksAndTheColourNameThatItLacks)
{
    file.addResetLine("01/01/2024", 10);
    const qint64 id = file.add({.date = "02/01/2024", .amount = -5, .more = {{"memo", "כחול"}, {"uniqueid", ""}}});
    file.exec(u"UPDATE pekova SET confirm = NULL WHERE id = ?"_s, id);
    const Ledger ledger = loadLedger(services, file);
    EXPECT_EQ(file.rows(u"SELECT quote(confirm), quote(uniqueid), memo FROM pekova WHERE id = %1"_s.arg(id)),
              QStringList{"' '|' '|ללא צבע"});
    EXPECT_EQ(ledger.lines.back().memo, "ללא צבע");
}

TEST_F(LedgerLoadTest, ASummaryShowsThatItsRowsWereSubtractedFromABudgetAlsoWhenThatBudgetIsGone)
{
    // A row that still names its budget, one whose budget was deleted (-1), and one that was never subtracted.
    const std::vector<std::optional<qint64>> links{5, -1, std::nullopt};
    for (size_t summary = 0; summary < links.size(); ++summary) {
        QVariantMap row{{"summaryid", qint64(summary + 1)}};
        if (links[summary])
            row.insert("LinkTzefiID", *links[summary]);
        file.add({.date = "12/03/2024", .amount = -100, .more = row, .table = "pekova_summary_details"});
        file.set(file.add({.date = "12/03/2024", .amount = -100, .more = {{"summaryid", qint64(summary + 1)}}}),
                 "is_summary", 1);
    }
    std::vector<bool> marked;
    for (const Line& line : readLines(file, LineTable::Ledger))
        marked.push_back(line.hasSubtractedDetails);
    EXPECT_THAT(marked, ElementsAre(true, true, false));
}

TEST_F(LedgerLoadTest, BadLinesAreThoseThatContradictThemselves)
{
    const QVariant null;
    const std::pair<QVariantMap, bool> cases[] = {{{}, false},
                                                  {{{"date", null}}, true},
                                                  {{{"out", null}}, true},
                                                  {{{"out", 3}}, true},
                                                  {{{"TypeNum", 100001}, {"in", 0}}, true},
                                                  {{{"kind", "-1"}, {"in", 0}}, true},
                                                  {{{"out", 3}, {"confirm", "[ + ]"}}, false},
                                                  {{{"out", 3}, {"confirm", null}}, false},
                                                  {{{"out", 3}, {"TzefiID", 4}}, false}};
    for (const auto& [more, isBad] : cases) {
        file.exec("DELETE FROM pekova");
        file.add({.date = "01/01/2024", .amount = 5, .more = more});
        EXPECT_EQ(hasBadLines(file, LineTable::Ledger), isBad) << more.keys().join(' ').toStdString();
    }
}

/// A table of one column, `column1`, whose rows hold the values, SQL literals with " | " between them.
QString valuesOf(const QString& literals)
{
    return u"(VALUES (%1))"_s.arg(literals.split(u" | "_s).join(u"), ("_s));
}

TEST_F(LedgerLoadTest, TheChecksOwnFunctionsFindWhatSQLitesFunctionsFind)
{
    // The conditions as SQLite's own functions state them, row by row.
    const QString badLinesBySQLite =
        u"TzefiID ISNULL AND confirm <> '[ + ]' AND (date([date]) ISNULL "
        u"OR typeof([in]) NOT IN ('real', 'integer') OR typeof([out]) NOT IN ('real', 'integer') "
        u"OR typeof(TypeNum) <> 'integer' "
        u"OR (TypeNum BETWEEN 100000 AND 499999 AND ([in] <> 0 OR substr(kind, 1, 1) = '+')) "
        u"OR (TypeNum >= 500000 AND ([out] <> 0 OR substr(kind, 1, 1) = '-')) "
        u"OR ([out] <> 0 AND substr(kind, 1, 1) = '+') OR ([in] <> 0 AND substr(kind, 1, 1) = '-'))"_s;
    // A text is no number, and is never rounded.
    const QString fractionBySQLite =
        u"iif(typeof(amount) IN ('text', 'blob'), 0, CAST(abs(amount) * 100 + 0.5 AS INTEGER) / 100.0 <> abs(amount))"_s;

    // Dates in every form that SQLite reads, or almost reads; amounts stored as text, as blobs, and at the ends of
    // the range; kinds and types of each side, of none, and of no number.
    const QString dates =
        u"'2024-03-31' | '2024-02-31' | '0000-01-01' | '9999-12-31' | '2024-13-01' | '2024-00-10'"
        u" | '2024-01-00' | '2024-01-32' | '2024-1-01' | '2024/01/01' | '24-01-01' | ' 2024-01-01'"
        u" | '2024-01-01 ' | '2024-01-01 10:30' | '2024-01-01T10:30:00Z' | '2460000.5' | '12:30' | 'now'"
        u" | '01/01/2024' | '2024-0a-01' | '' | NULL | 2460000.5 | x'323032342d30312d3031'"
        u" | '٢٠٢٤-٠١-٠١'"_s;
    const QString kinds = u"'+1' | '-1' | '+' | '' | NULL | 'x' | x'2b31' | '−1'"_s;
    const QString types = u"NULL | 99999 | 100000 | 499999 | 500000 | 100001.0 | 100000.5 | '100001' | 'x' "
                          u"| 9223372036854775807 | -500000"_s;
    const QString amounts = u"NULL | 0 | -0.0 | 5 | -3.25 | '12' | '' | 'abc' | x'00' | 1e308 | -1e308 | 0.001"_s;
    // Every kind, type and pair of amounts together, each with two or three of the dates.
    file.exec("DELETE FROM pekova");
    file.exec(u"INSERT INTO pekova ([date], kind, TypeNum, [in], [out], confirm) "
              u"SELECT d.column1, k.column1, t.column1, i.column1, o.column1, 'x' "
              u"FROM %1 AS d, %2 AS k, %3 AS t, %4 AS i, %4 AS o "
              u"WHERE (d.rowid + k.rowid + t.rowid + i.rowid + o.rowid) % 11 = 0"_s.arg(
                  valuesOf(dates), valuesOf(kinds), valuesOf(types), valuesOf(amounts)));
    const auto countWhere = [&](const QString& condition) {
        return file.value<int>(u"SELECT count(*) FROM pekova WHERE "_s + condition).value();
    };
    ASSERT_GT(countWhere(badLinesBySQLite), 1000);
    ASSERT_GT(countWhere(u"NOT ("_s + badLinesBySQLite + u')'), 1000);
    EXPECT_THAT(
        file.rows(u"SELECT [date], kind, TypeNum, [in], [out] FROM pekova WHERE ((%1) IS TRUE) <> ((%2) IS TRUE)"_s.arg(
            badLinesBySQLite, badLinesCondition())),
        testing::IsEmpty());

    // Halves and thirds of an agora, the first amounts that a double holds only roughly, integers whose hundredfold
    // overflows, and infinity.
    const QString fractions =
        u"NULL | 0 | 2.675 | 2.67 | -2.675 | 0.005 | 0.004999 | -0.0 | 1000000000000000.5"
        u" | 9007199254740993 | 1e17 | 9.3e18 | 1e308 | -1e308 | 1e999 | -1e999 | 'abc' | '1.234'"
        u" | '1.2' | '' | x'312e323334' | 5 | -5 | 92233720368547758 | 9223372036854775807 | -9223372036854775807"_s;
    file.exec("CREATE TEMP TABLE amounts (amount)");
    file.exec(u"INSERT INTO amounts SELECT column1 FROM "_s + valuesOf(fractions));
    EXPECT_THAT(file.rows(u"SELECT amount FROM amounts WHERE (%1) IS NOT hasFraction(amount)"_s.arg(fractionBySQLite)),
                testing::IsEmpty());
    // A whole number too large for a double's agorot counts as one; a text or a blob that starts with a fraction does
    // not.
    EXPECT_EQ(file.rows(u"SELECT quote(amount) FROM amounts WHERE hasFraction(amount)"_s),
              QStringList({u"2.675"_s, u"-2.675"_s, u"0.005"_s, u"0.004999"_s, u"9007199254740993"_s, u"1.0e+17"_s,
                           u"9.3e+18"_s, u"1.0e+308"_s, u"-1.0e+308"_s, u"Inf"_s, u"-Inf"_s, u"92233720368547758"_s,
                           u"9223372036854775807"_s, u"-9223372036854775807"_s}));
    // The one integer that has no absolute value stops the query, as abs() does.
    file.exec("DELETE FROM amounts");
    file.exec("INSERT INTO amounts VALUES (-9223372036854775807 - 1)");
    EXPECT_THROW(file.exists(u"SELECT 1 FROM amounts WHERE "_s + fractionBySQLite), Failure);
    EXPECT_THROW(file.exists(u"SELECT 1 FROM amounts WHERE hasFraction(amount)"_s), Failure);
}

TEST_F(LedgerLoadTest, AMissingResetLineGoesWhereTheUserSays)
{
    file.add("05/01/2024", 1, "income");
    file.add("05/01/2024", -1, "expense");
    const qint64 budget = addBudget("10/01/2024", 50);
    // A later line that was subtracted from it is told that its budget is gone, so that no budget that takes the same
    // number later counts it.
    const qint64 subtracted = file.add("15/01/2024", -20, "subtracted");
    file.set(subtracted, "LinkTzefiID", file.field<qint64>(budget, "TzefiID").value());
    EXPECT_FALSE(prepare());

    // The first line of the earliest day, in the ledger's order; or the last line on or before the day chosen.
    const struct {
        OptionalDate chosen;
        const char* message;
        const char* marked;
    } cases[] = {{{}, nullptr, "expense"},
                 {day("01/01/2020"), "ל-05/01/2024,\nמכיוון שהשורה הראשונה", "expense"},
                 {day("12/01/2024"), "ל-10/01/2024,\nמכיוון שאין שורות בתאריך 12/01/2024", "תקציב"}};
    for (const auto& [chosen, message, marked] : cases) {
        EXPECT_EQ(file.field<bool>(budget, "IndTzefi"), true);
        file.exec("UPDATE pekova SET zee = ' '");
        if (message)
            prompts.expect(message);
        EXPECT_TRUE(prepare(ResetChoice{chosen}));
        EXPECT_THAT(file.rows("SELECT detail FROM pekova WHERE zee LIKE 'Z%'"), ElementsAre(marked));
    }
    EXPECT_EQ(file.field<bool>(budget, "IndTzefi"), false);
    EXPECT_EQ(file.field<qint64>(subtracted, "LinkTzefiID"), -1);
}

TEST_F(LedgerLoadTest, AMissingResetLineFindsItsLineAlsoWhenItsDateIsStoredInAFormOfItsOwn)
{
    // A damaged file: the earliest line's date reads as 06/01/2024, but no line is stored under that text.
    file.add("05/01/2024", -1, "expense");
    const qint64 odd = file.add("06/01/2024", -1, "odd");
    file.exec(u"UPDATE pekova SET [date] = '2024-01+06' WHERE id = %1"_s.arg(odd));
    EXPECT_TRUE(prepare(ResetChoice{}, nullptr, [](LineTable) { return true; }));
    EXPECT_THAT(file.rows("SELECT detail FROM pekova WHERE zee LIKE 'Z%'"), ElementsAre("odd"));
}

TEST_F(LedgerLoadTest, OnlyAWritableLoadStoresTheKindsOfUnclassifiedLinesMovesTheMarkAndTurnsTheMainCreditAboveZero)
{
    file.exec("UPDATE defaults SET Credit = -1500");
    file.addResetLine("05/01/2024", -1);
    // As older versions could leave it.
    file.addResetLine("02/01/2024", 3);
    file.addResetLine("03/01/2024", 2);
    const qint64 last = file.add("05/01/2024", 1);
    const qint64 unknown = file.add({.date = "06/01/2024", .amount = 1, .kind = "+77"});

    DataFile readOnly(file.path(), DataFile::Access::ReadOnly);
    for (int extra = 0; extra < 2; ++extra)
        prompts.expect("more than one line with zee in database");
    const Ledger shown = loadLedger(services, readOnly);
    // A plain box, with the usual title.
    EXPECT_EQ(prompts.lastIcon(), Message::Icon::None);
    EXPECT_EQ(prompts.lastTitle(), "");
    ASSERT_EQ(shown.lines.size(), 5);
    EXPECT_EQ(shown.lines.back().kind->stored(), "+0");
    EXPECT_EQ(file.field(unknown, "kind"), "+77");
    EXPECT_EQ(readResetMarks(file).size(), 3);
    EXPECT_EQ(shown.credit.mainCredit, -1500);

    prompts.expect("שורה ללא סיווג חוקי. השורה נשארה בפקובה עם סכומה, בסיווג הכללי של צדה:\n0+ הכנסה כללית: שורה אחת");
    for (int extra = 0; extra < 2; ++extra)
        prompts.expect("more than one line with zee in database");
    const Ledger changed = loadLedger(services, file);
    EXPECT_EQ(changed.lines.size(), 5);
    EXPECT_EQ(file.field(unknown, "kind"), "+0");
    EXPECT_EQ(changed.credit.mainCredit, 1500);
    EXPECT_EQ(file.value<double>("SELECT Credit FROM defaults"), 1500);
    EXPECT_THAT(readResetMarks(file), ElementsAre(last));
}

TEST_F(LedgerLoadTest, TheBoxesThatCountTheResetMarksOrFindNoneHaveNoTitleOfTheirOwn)
{
    file.add("05/01/2024", 1);
    DataFile readOnly(file.path(), DataFile::Access::ReadOnly);
    prompts.expect("no line with zee found");
    loadLedger(services, readOnly);
    EXPECT_EQ(prompts.lastTitle(), " ");

    file.addResetLine("02/01/2024", 3);
    file.addResetLine("03/01/2024", 2);
    // A filtered reading that shows neither mark only counts them.
    prompts.expect("number of ipus lines in DB is 2");
    loadLedger(services, readOnly, nullptr, {}, [](const Line& line) { return line.in == 1; });
    EXPECT_EQ(prompts.lastTitle(), " ");
    EXPECT_EQ(prompts.lastIcon(), Message::Icon::None);
}

TEST_F(LedgerLoadTest, ALineWithoutAValidKindKeepsItsPlaceAndItsMoneyUnderTheGeneralKindOfItsSide)
{
    file.addResetLine("01/01/2024", 1000);
    file.add({.date = "02/01/2024", .amount = 7, .detail = "known", .kind = "+1"});
    const QVariant none;
    struct Case {
        QVariant kind;
        double in = 0;
        double out = 0;
        int typeNum = 0;
        QString expected;
    };
    // The kind's sign gives the side, or else the amounts, or else the type; a type that the lists lack goes too.
    const std::vector<Case> cases{
        {"-77", 0, 50, 100001, "-0|100001|0|50"}, {"+77", 20, 0, 999999, "+0|500001|20|0"},
        {none, 30, 0, 100001, "+0|100001|30|0"},  {none, 0, 40, 500001, "-0|500001|0|40"},
        {none, 0, 0, 500001, "+0|500001|0|0"},    {none, 0, 0, 0, "-0|100001|0|0"},
        {"abc", 0, 5, 100001, "-0|100001|0|5"},
    };
    for (const Case& c : cases) {
        file.add(
            {.date = "02/01/2024",
             .detail = c.kind.toString(),
             .more = {
                 {"kind", c.kind}, {"in", c.in}, {"out", c.out}, {"TypeNum", c.typeNum ? QVariant(c.typeNum) : none}}});
    }
    const QString sql =
        "SELECT kind, TypeNum, [in], out FROM pekova WHERE detail <> 'known' AND zee <> 'ZZZZZZZZZZ' ORDER BY id";
    const QStringList before = file.rows(sql);
    const auto read = [&](DataFile& from) {
        const Ledger ledger = loadLedger(services, from);
        QStringList lines;
        double balance = 0;
        for (const Line& line : ledger.lines) {
            lines << line.kind->stored();
            balance += line.in - line.out;
        }
        EXPECT_DOUBLE_EQ(balance, 1000 + 7 + 20 + 30 - 50 - 40 - 5) << lines.join(u' ').toStdString();
        return lines.join(u' ');
    };
    // Within the day, expenses before incomes.
    const QString order = "+0 -0 -0 -0 -0 +0 +0 +0 +1";

    DataFile readOnly(file.path(), DataFile::Access::ReadOnly);
    EXPECT_EQ(read(readOnly), order);
    EXPECT_EQ(file.rows(sql), before);

    prompts.expect("נמצאו 7 שורות ללא סיווג חוקי. השורות נשארו בפקובה עם סכומיהן, בסיווג הכללי של צדן:\n"
                   "0+ הכנסה כללית: 3 שורות\n0- הוצאה כללית: 4 שורות");
    EXPECT_EQ(read(file), order);
    QStringList stored;
    for (const Case& c : cases)
        stored << c.expected;
    EXPECT_EQ(file.rows(sql), stored);
    // The next reading finds nothing to say.
    EXPECT_EQ(read(file), order);
}

TEST_F(LedgerLoadTest, AResetLineOfAnUnknownKindKeepsItsPlaceAndItsMark)
{
    const qint64 reset = file.addResetLine("05/01/2024", 10);
    file.set(reset, "kind", "+77");
    file.add("06/01/2024", 1);
    prompts.expect("0+ הכנסה כללית: שורה אחת");
    const Ledger ledger = loadLedger(services, file);
    EXPECT_EQ(ledger.lines.size(), 2);
    EXPECT_THAT(readResetMarks(file), ElementsAre(reset));
}

TEST_F(LedgerLoadTest, TheMarkOfOlderFilesForNoDateIsReadAsNoDateAndStaysInTheFileUntilTheDateIsChanged)
{
    const auto dates = [](QVariant orig, QVariant ref, QVariant modif) {
        return QVariantMap{{"origDate", orig}, {"refDate", ref}, {"modifDate", modif}};
    };
    file.addResetLine("01/01/2024", 0);
    const qint64 marked = file.add(
        {.date = "02/01/2024", .amount = 1, .kind = "+1", .more = dates("2000-01-01", "2000-01-01", "2000-01-01")});
    file.add({.date = "03/01/2024", .amount = 1, .kind = "+1", .more = dates({}, {}, {})});
    file.add(
        {.date = "04/01/2024", .amount = 1, .kind = "+1", .more = dates("2000-01-02", "1999-12-31", "2000-01-03")});
    const QString stored = u"SELECT origDate, refDate, modifDate FROM pekova WHERE zee <> 'ZZZZZZZZZZ' ORDER BY id"_s;
    const QStringList before = file.rows(stored);

    ASSERT_TRUE(prepare());
    open();
    EXPECT_EQ(texts(Column::OrigDate), "01/01/2024|||02/01/2000");
    EXPECT_EQ(texts(Column::RefDate), "|||31/12/1999");
    EXPECT_EQ(texts(Column::ModifDate), "01/01/2024|||03/01/2000");
    EXPECT_EQ(file.rows(stored), before);

    // Another field of the line changes, and with it only the time of the change.
    ASSERT_EQ(session->setField({1, Column::Details}, u"שכר"_s), EditResult::Stored);
    EXPECT_EQ(file.field(marked, "origDate"), "2000-01-01");
    EXPECT_EQ(file.field(marked, "refDate"), "2000-01-01");
    EXPECT_EQ(file.field(marked, "modifDate"), clock.today().toString(Qt::ISODate));

    ASSERT_EQ(session->setField({1, Column::RefDate}, u"05/01/2024"_s), EditResult::Stored);
    EXPECT_EQ(file.field(marked, "refDate"), "2024-01-05");
}

TEST_F(LedgerLoadTest, AMergedFileIsConvertedByEachLinesFactor)
{
    file.exec("ALTER TABLE pekova ADD FileSource TEXT");
    file.exec("CREATE TABLE mergedBanks ([index], path, fileName, conv, credit, currency)");
    for (const int bank : {0, 1}) {
        file.exec("INSERT INTO mergedBanks VALUES (?, '', '', ?, 0, 'שקל')", bank, bank == 0 ? 2 : -4);
        file.exec(u"CREATE TABLE Credits%1 AS SELECT * FROM credits"_s.arg(bank));
    }
    // A line whose bank is none of the group's keeps its amount: it is no bank's to convert.
    for (const QString& zee : {u"0"_s, u"1"_s, u" "_s, u"7"_s, u" 1"_s}) {
        file.add({.date = "01/01/2024",
                  .amount = 100,
                  .more = {{"zee", zee}, {"FileSource", u"/b"_s + zee}, {"realtzefi", 40}}});
    }
    const Ledger ledger = loadMergedLedger(services, file, MergedView::Full);
    QStringList amounts;
    for (const Line& line : ledger.lines)
        amounts << QString::number(line.in) + u'/' + QString::number(line.realtzefi);
    // What is left of a budget is in its line's money, so it is converted with the line.
    EXPECT_EQ(amounts.join(u'|'), "200/80|25/10|100/40|100/40|100/40");
    EXPECT_EQ(ledger.lines.at(1).fileSource, "/b1");
}

} // namespace
} // namespace pekova::test
