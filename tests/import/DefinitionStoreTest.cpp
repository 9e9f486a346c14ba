#include "import/DefinitionStore.h"

#include "support/Imports.h"

#include <gmock/gmock.h>

namespace pekova::test {
namespace {

using testing::ElementsAre;

TEST(DefinitionStoreTest, AnInsertAndAnUpdateEachStoreWhatHasNoValueByTheirOwnRules)
{
    TestLedger file;
    ImportDefinition definition = bankDefinition();
    definition.fileDesc.clear();
    definition.income.typeNum = 0;
    definition.expense.typeNum = -1;
    definition.isDescending = true;
    const QString stored = "SELECT quote(FileDesc), ifnull(FilterType1, 'NULL'), ifnull(FilterType2, 'NULL'), "
                           "quote(TypeNumIn), quote(TypeNumOut), quote(BeginFromRow), isDescending FROM HHHFiles";

    insertImportDefinition(file, definition);
    EXPECT_THAT(file.rows(stored), ElementsAre("''|NULL|NULL|0|NULL|NULL|1"));
    // The marks of the list change nothing else.
    definition.indSingleUse = true;
    updateDefinitionMarks(file, definition);
    EXPECT_THAT(file.rows(stored), ElementsAre("''|NULL|NULL|0|NULL|NULL|1"));

    const ImportDefinition loaded = loadImportDefinition(file, 1, 1).value();
    EXPECT_EQ(loaded.filters[0].type, FilterType::None);
    EXPECT_EQ(loaded.expense.typeNum, 0);
    EXPECT_TRUE(loaded.indSingleUse);
    // An update leaves the layout of a bank's workbook as it is.
    definition.isDescending = false;
    updateImportDefinition(file, definition);
    EXPECT_THAT(file.rows(stored), ElementsAre("''|-1|-1|0|NULL|0|1"));
    definition.filters[1].type = FilterType::Contains;
    updateImportDefinition(file, definition);
    EXPECT_THAT(file.rows(stored), ElementsAre("''|-1|3|0|NULL|0|1"));
}

TEST(DefinitionStoreTest, ADefinitionKeepsItsTextsToTheirLengthsHoweverItCame)
{
    TestLedger file;
    const QString fifteen = "+12345678901234";
    const QString fifty = QString(50, u'א');
    const QString longer = QString(200, u'ב');
    // As another program, or a copy from another file, may have left it.
    file.exec("INSERT INTO HHHFiles (AppTypeNum, FileNum, FileName, KindIn, KindOut, DetailIn, DetailOut, Text1, "
              "ConstConfirm, ConstDetail, FldDate, FldDetail) VALUES (1, 1, 'bank.xls', ?, ?, ?, ?, ?, ?, ?, 'F123', "
              "'F7')",
              fifteen + "67890", "-1", longer, fifty + "ג", fifty + "ד", fifty + "ה", fifty + "ו");
    ImportDefinition definition = loadImportDefinition(file, 1, 1).value();
    EXPECT_EQ(definition.income.kind, fifteen);
    EXPECT_EQ(definition.income.summaryDetail, longer);
    EXPECT_EQ(definition.expense.summaryDetail, fifty);
    EXPECT_EQ(definition.constConfirm, fifty);
    EXPECT_EQ(definition.fldDate.number, 12);
    EXPECT_EQ(definition.fldDetail.number, 7);

    // What is stored is kept the same way, whatever the fields held.
    definition.fileNum = 2;
    definition.expense.kind = "-" + QString(19, u'1');
    definition.constDetail = longer;
    insertImportDefinition(file, definition);
    EXPECT_THAT(file.rows("SELECT length(KindIn), length(KindOut), length(DetailIn), length(DetailOut), length(Text1), "
                          "length(ConstConfirm), length(ConstDetail), FldDate FROM HHHFiles ORDER BY FileNum"),
                ElementsAre("20|2|200|51|51|51|51|F123", "15|15|200|50|50|50|50|F12"));
}

} // namespace
} // namespace pekova::test
