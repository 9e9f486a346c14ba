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

} // namespace
} // namespace pekova::test
