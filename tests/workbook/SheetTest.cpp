#include "platform/Failure.h"
#include "platform/TextFile.h"
#include "support/OfficeSuite.h"
#include "support/TestServices.h"
#include "support/Workbooks.h"
#include "workbook/Container.h"
#include "workbook/Formula.h"
#include "workbook/FormulaEvaluator.h"
#include "workbook/SheetReader.h"
#include "workbook/XlsFormats.h"
#include "workbook/XlsWriter.h"

namespace pekova::test {
namespace {

/// Over A1 = 31/01/2024, B1 = 2.675, C1 = "שלום Ab" and an empty D1.
const std::pair<QString, QString> formulas[] = {
    {"=1+2*3^2-(4-1)/2", "17.5"},
    {"=-2^2&50%", "40.5"},
    {"=0.3-0.1-0.2", "0"},
    {"=0.1+0.2=0.3", "TRUE"},
    {"=B1/D1", "#DIV/0!"},
    {"=C1+1", "#VALUE!"},
    {"=IFERROR(1/D1,\"a\"\"b\")", "a\"b"},
    {"=D1", "0"},
    {"=IF(AND(B1>2,OR(D1=\"\",FALSE),NOT(ISTEXT(B1))),\"y\",1/0)", "y"},
    {"=AND(ISBLANK(D1),ISNUMBER($B$1),1<>2,2<=2)", "TRUE"},
    {"=SUM(B1:D1,1)&MIN(A1:B1)&MAX(3,4)&AVERAGE(1,2)", "3.6752.67541.5"},
    {"=ROUND(B1,2)&ROUNDUP(-1.21,1)&ROUNDDOWN(1.29,1)&TRUNC(-2.7)&INT(-2.5)", "2.68-1.31.2-2-3"},
    {"=MOD(-7,3)&ABS(-4)&SIGN(-9)", "24-1"},
    {"=LEFT(C1,2)&RIGHT(C1)&MID(C1,3,2)&LEN(C1)", "שלbום7"},
    {"=CONCATENATE(UPPER(\"a\"),LOWER(\"B\"),TRIM(\" c  d \"),FIND(\"b\",C1),SEARCH(\"a\",C1))", "Abc d76"},
    {"=SUBSTITUTE(\"a-b-c\",\"-\",\"+\",2)&REPLACE(\"abc\",2,1,\"xy\")", "a-b+caxyc"},
    {"=EXACT(\"a\",\"A\")", "FALSE"},
    {"=TEXT(A1,\"dd/mm/yy\")&TEXT(1234.5,\"#,##0.00\")&TEXT(7,\"000\")", "31/01/241,234.50007"},
    {"=DATE(YEAR(A1),MONTH(A1)+2,0)-A1&DAY(A1)&WEEKDAY(A1)", "29314"},
    {"=VALUE(\"12.5\")+DATEVALUE(\"2024-01-31\")-A1", "12.5"},
    {"=TODAY()>A1", "TRUE"}};

CellRows formulaSheet()
{
    CellRows rows{{SheetCell::ofDate(day("31/01/2024")), {2.675}, {u"שלום Ab"_s}}};
    for (const auto& [text, result] : formulas)
        rows.push_back({{{}, {}, std::make_shared<Formula>(text, CellPlace{int(rows.size()), 0})}});
    return rows;
}

void expectResults(const CellRows& rows)
{
    int row = 0;
    for (const auto& [text, result] : formulas) {
        // An office suite gives a truth as a number with a format.
        const SheetCell& cell = cellAt(rows, ++row, 0);
        const bool isTruth = result == "TRUE" || result == "FALSE";
        if (!isTruth || cell.value != CellValue(double(result == "TRUE"))) {
            EXPECT_EQ(valueText(cell.value), result) << text.toStdString();
        }
    }
}

} // namespace

TEST(SheetTest, FormulasAreSavedWithTheirResults)
{
    CellRows rows = formulaSheet();
    recalculate(rows, day("01/02/2024"));
    writeXls(inHome("a.xls"), rows);
    expectResults(readFirstSheet(inHome("a.xls")).rows);
}

TEST(SheetTest, AnOfficeSuiteOpensOurFileAndCalculatesTheSameResults)
{
    if (!haveOfficeSuite())
        GTEST_SKIP();
    CellRows rows = formulaSheet();
    const QString longText = QString("אב c").repeated(5000);
    rows.push_back({{longText}});
    writeXls(inHome("a.xls"), rows);
    ASSERT_EQ(convertWithOfficeSuite({inHome("a.xls")}, "xlsx", inHome("")), 0);

    const UsedRange read = readFirstSheet(inHome("a.xlsx"));
    expectResults(read.rows);
    EXPECT_EQ(read.rows.front()[0].text(), "31/01/2024");
    EXPECT_TRUE(read.rows.back()[0].text() == longText);
    EXPECT_TRUE(readFirstSheet(inHome("a.xls")).rows.back()[0].text() == longText);
}

TEST(SheetTest, AChainAsLongAsTheSheetIsFollowedAndACircleIsRefused)
{
    const auto below = std::make_shared<Formula>("=A2+1", CellPlace{0, 0});
    CellRows rows(60000, {{{}, {}, below}});
    recalculate(rows, {});
    EXPECT_EQ(rows[0][0].text(), "60000");

    rows.back()[0].formula = std::make_shared<Formula>("=A$1", CellPlace{59999, 0});
    EXPECT_THROW(recalculate(rows, {}), Failure);
    for (const char* text : {"=", "=1+", "=(1", "=A", "=A1 B1", "=LEFT()", "=\"a", "=NPV(1,2)"})
        EXPECT_THROW(Formula(text, {}), Failure) << text;
}

TEST(SheetTest, AFormulaReadsBackAsItIsWritten)
{
    constexpr CellPlace host{2, 3};
    for (const char* text :
         {"=(+C$2+(31111111111111111111111111111111111111111111111111111111111111111111111111111111111111"
          "111111111111111/1))",
          "=1.5E+300*2", "=0.000000000000000000000000000001", "=R[-2]C[-3]&\"a\"\"=b\""}) {
        const Formula formula(text, host);
        EXPECT_EQ(Formula(formula.text(host), host).text(host), formula.text(host)) << text;
    }
    EXPECT_THROW(Formula("=1E+400", host), Failure);

    // IFERROR(a, b) is written as IF(ISERROR(a), b, a): one that would be written too long to read back is refused.
    const auto ifError = [](int length) {
        const QString text = u'"' + QString(length, u'x') + u'"';
        return "=IFERROR(" + text + '&' + text + ",0)";
    };
    const Formula fits(ifError(200), host);
    EXPECT_EQ(Formula(fits.text(host), host).text(host), fits.text(host));
    EXPECT_THROW(Formula(ifError(250), host), Failure);
}

TEST(SheetTest, RowsInsertedTogetherLandAsOneByOneAndTakeTheLinesOfTheRowAbove)
{
    Sheet sheet;
    sheet.rows = {
        {{1.0, u"0.00"_s, {}, {.fill = rgb(255, 0, 0), .left = Border::Thin}}, {}}, {{2.0}, {}, {3.0}}, {{3.0}, {}}};
    sheet.rows[0][1].formula = std::make_shared<Formula>(u"=A1+A3"_s, CellPlace{0, 1});
    sheet.rows[1][1].formula = std::make_shared<Formula>(u"=SUM(A$1:A3)"_s, CellPlace{1, 1});
    sheet.rows[2][1].formula = std::make_shared<Formula>(u"=A1*2"_s, CellPlace{2, 1});
    sheet.merges = {{2, 0, 2, 1}};
    sheet.conditions = {{{1, 0, 2, 0}, ConditionTest::FormulaHolds, Formula(u"=A3>1"_s, {1, 0}), rgb(0, 0, 255)}};
    sheet.frozen = {2, 1};

    for (const int row : {0, 1, 3, 5}) {
        Sheet together = sheet;
        together.insertRows(row, 2);
        Sheet oneByOne = sheet;
        oneByOne.insertRows(row);
        oneByOne.insertRows(row);
        EXPECT_TRUE(xlsFile(together) == xlsFile(oneByOne)) << row;
    }

    sheet.insertRows(1, 2);
    recalculate(sheet.rows, {});
    EXPECT_EQ(rowTexts(sheet.rows), QStringList({"1|4", "", "", "2|6|3", "3|2"}));
    EXPECT_EQ(sheet.rows[0][1].formula->text({0, 1}), "=A1+A5");
    EXPECT_EQ(sheet.rows[3][1].formula->text({3, 1}), "=SUM(A$1:A5)");
    EXPECT_EQ(sheet.rows[4][1].formula->text({4, 1}), "=A1*2");
    for (const int row : {1, 2}) {
        EXPECT_EQ(sheet.rows[row][0].numberFormat, "0.00");
        EXPECT_EQ(sheet.rows[row][0].style, (CellStyle{.left = Border::Thin}));
    }
    EXPECT_EQ(sheet.merges, (std::vector<CellBlock>{{4, 0, 4, 1}}));
    EXPECT_EQ(sheet.conditions[0].block, (CellBlock{3, 0, 4, 0}));
    EXPECT_EQ(sheet.conditions[0].formula.text({3, 0}), "=A5>1");
    EXPECT_EQ(std::pair(sheet.frozen.row, sheet.frozen.column), std::pair(4, 1));
}

TEST(SheetTest, ColumnsRemovedTogetherLeaveWhatRemovingThemOneByOneLeaves)
{
    Sheet sheet;
    for (int row = 0; row < 3; ++row)
        sheet.rows.push_back({{row + 0.5},
                              SheetCell::ofText(u"b%1"_s.arg(row)),
                              {row + 2.5},
                              SheetCell::ofText(u"d%1"_s.arg(row)),
                              {row + 4.5}});
    sheet.columns = {{.width = 1}, {.width = 2}, {.width = 3}, {.width = 4}, {.width = 5}};
    sheet.merges = {{0, 1, 0, 3}, {1, 3, 1, 4}};
    sheet.conditions = {{{0, 2, 2, 4}, ConditionTest::LessThan, Formula(u"=0"_s, {0, 2}), {}, rgb(0, 255, 0)}};
    sheet.frozen = {1, 3};

    Sheet oneByOne = sheet;
    oneByOne.removeColumns({3});
    oneByOne.removeColumns({0});
    sheet.removeColumns({0, 3});
    EXPECT_TRUE(xlsFile(sheet) == xlsFile(oneByOne));

    EXPECT_EQ(rowTexts(sheet.rows), QStringList({"'b0|2.5|4.5", "'b1|3.5|5.5", "'b2|4.5|6.5"}));
    EXPECT_EQ(sheet.columns.size(), 3);
    EXPECT_EQ(sheet.columns[1].width, 3);
    // The merge that was left with one cell is gone.
    EXPECT_EQ(sheet.merges, (std::vector<CellBlock>{{0, 0, 0, 1}}));
    EXPECT_EQ(sheet.conditions[0].block, (CellBlock{0, 1, 2, 2}));
    EXPECT_EQ(std::pair(sheet.frozen.row, sheet.frozen.column), std::pair(1, 2));
}

TEST(SheetTest, ATextMetAgainIsStoredOnceAndReadsBackInEveryCell)
{
    const QString first = u"ראשון"_s;
    // The same characters, but not the same text.
    const QString again = QString(u"ראש"_s) + u"ון"_s;
    writeXls(inHome("a.xls"), {{{first}, {u"שני"_s}}, {{again}, {first}}, {{u"שני"_s}, {u"ראשונ"_s}}});

    EXPECT_EQ(rowTexts(readFirstSheet(inHome("a.xls")).rows),
              QStringList({"'ראשון|'שני", "'ראשון|'ראשון", "'שני|'ראשונ"}));
    const QByteArray stream = *container::readCompoundStream(readFile(inHome("a.xls")), biff::streamName);
    qsizetype record = 0;
    while (record + 4 < stream.size() &&
           qFromLittleEndian<quint16>(stream.constData() + record) != quint16(biff::Record::SharedStrings))
        record += 4 + qFromLittleEndian<quint16>(stream.constData() + record + 2);
    ASSERT_LT(record + 12, stream.size());
    // Six cells, three texts.
    EXPECT_EQ(qFromLittleEndian<quint32>(stream.constData() + record + 4), 6U);
    EXPECT_EQ(qFromLittleEndian<quint32>(stream.constData() + record + 8), 3U);
}

TEST(SheetTest, CellsOfAColumnShareAFormatExactlyWhenTheyLookAlike)
{
    const QString twoPlaces = u"0.00"_s;
    // As long as the other, and as long in another copy.
    const QString percent = u"0.0%"_s;
    const QString twoPlacesAgain = QString(u"0."_s) + u"00"_s;
    const std::vector<SheetCell> looks{{{}, twoPlaces},
                                       {{}, percent},
                                       {{}, twoPlaces, {}, {.isBold = true}},
                                       {{}, twoPlacesAgain, {}, {.fill = rgb(1, 2, 3)}},
                                       {{}, {}, {}, {.fill = rgb(1, 2, 3)}},
                                       {{}, percent, {}, {.fill = rgb(1, 2, 4)}},
                                       {{}, twoPlacesAgain}};
    XlsFormats formats;
    std::vector<int> first(looks.size(), -1);
    // More looks than a column remembers, in turns, so that every one is forgotten and met again.
    for (int turn = 0; turn < 3; ++turn) {
        for (std::size_t look = 0; look < looks.size(); ++look) {
            const int index = formats.indexOf(looks[look], 2);
            if (turn == 0)
                first[look] = index;
            EXPECT_EQ(index, first[look]) << look;
            for (std::size_t other = 0; other < look; ++other) {
                const bool isAlike =
                    looks[other].style == looks[look].style && looks[other].numberFormat == looks[look].numberFormat;
                EXPECT_EQ(first[other] == index, isAlike) << other << " " << look;
            }
        }
    }
    EXPECT_EQ(formats.indexOf({}, 0), XlsFormats::plainFormat);
}

TEST(SheetTest, AColumnIsAsWideAsWhatItShows)
{
    using enum SheetColumn::Sizing;
    Sheet sheet;
    sheet.rows = {
        {SheetCell::ofText(u"שנים עשר תו"_s), {1234567.5}, SheetCell::ofText(QString(300, u'x')), {1.0}},
        {{u"abcdefgh"_s, {}, {}, {.isBold = true, .fontSize = 20}}, SheetCell::ofDate(QDate(2024, 1, 31)), {-5.0}, {}},
        {SheetCell::ofText(QString(40, u'y'))}};
    sheet.columns = {{.sizing = Fitted}, {.sizing = Fitted}, {}, {.width = 3, .sizing = Fixed}};
    sheet.merges = {{2, 0, 2, 1}};
    sheet.sizeColumns();

    std::vector<double> widths;
    for (const SheetColumn& column : sheet.columns)
        widths.push_back(column.width);
    // The text, or a number's sign, digits, commas and decimals, and two of room; the merged cell does not count.
    EXPECT_THAT(widths, testing::ElementsAre(testing::DoubleNear(8 * 2 * 1.1 + 2, 1e-9), 1 + 7 + 2 + 3 + 2, 14, 3));
}

TEST(SheetTest, BothFormatsOfAStatementReadAlikeAndACutFileIsRefused)
{
    if (!haveSamples())
        GTEST_SKIP();
    for (const char* name : {"statement.xls", "statement.xlsx"}) {
        const QString path = copySample(name);
        const UsedRange sheet = readFirstSheet(path);
        EXPECT_EQ(std::tuple(sheet.firstRow, sheet.firstColumn, sheet.width, sheet.rows.size()),
                  std::tuple(1, 1, 6, 1504U));
        EXPECT_TRUE(cellAt(sheet.rows, 3, 0).date());
        EXPECT_EQ(cellAt(sheet.rows, 5, 2).text(), "=1+1");
        EXPECT_TRUE(std::holds_alternative<CellError>(cellAt(sheet.rows, 6, 2).value));
        EXPECT_EQ(cellAt(sheet.rows, 7, 2).text(), "עמלה חודשית");
        EXPECT_NEAR(std::get<double>(cellAt(sheet.rows, 1502, 5).value), -50990.78, 0.001);

        replaceFile(path, readFile(path).left(20000));
        EXPECT_THROW(readFirstSheet(path), Failure);
    }
}

} // namespace pekova::test
