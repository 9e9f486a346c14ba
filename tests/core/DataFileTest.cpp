#include "core/DataFile.h"
#include "platform/Failure.h"
#include "support/TestServices.h"

namespace pekova::test {

TEST(DataFile, AnInnerSavepointIsUndoneAloneAndOthersSeeOnlyWhatIsCommitted)
{
    DataFile file(inHome("a.db"), DataFile::Access::Create);
    file.exec("CREATE TABLE t (detail TEXT, date TEXT)");
    DataFile reader(file.path(), DataFile::Access::ReadOnly);

    Savepoint outer(file);
    file.exec("INSERT INTO t VALUES (?, ?)", "it's שלום", day("31/03/2026"));
    {
        const Savepoint inner(file);
        file.exec("DELETE FROM t");
    }
    EXPECT_FALSE(reader.exists("SELECT 1 FROM t"));
    outer.commit();

    EXPECT_EQ(reader.value<QString>("SELECT detail FROM t WHERE date = ?", day("31/03/2026")), "it's שלום");
    EXPECT_THROW(reader.exec("DELETE FROM t"), Failure);
}

} // namespace pekova::test
