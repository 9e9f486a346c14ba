#include "core/DataFile.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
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

TEST(DataFile, ACopyThatCannotBeWrittenNamesItsTargetAndNotItsSource)
{
    DataFile file(inHome("source.db"), DataFile::Access::Create);
    file.exec("CREATE TABLE t (detail TEXT)");
    // A disk that is full, and a folder that is not there.
    const std::pair<QString, QString> cases[] = {{u"/dev/full"_s, u"אין מקום בדיסק"_s},
                                                 {inHome("gone/copy.db"), u"לא ניתן לפתוח את הקובץ"_s}};
    for (const auto& [target, reason] : cases) {
        try {
            file.copyTo(target);
            ADD_FAILURE() << target.toStdString();
        } catch (const Failure& failure) {
            EXPECT_TRUE(failure.message().contains(reason)) << failure.message().toStdString();
            EXPECT_TRUE(failure.message().contains(shownPath(target))) << failure.message().toStdString();
            EXPECT_FALSE(failure.message().contains(u"source.db"_s)) << failure.message().toStdString();
        }
    }
}

TEST(DataFile, TextsAreStoredAsBoundWhateverTheStatementBoundBefore)
{
    DataFile file(inHome("a.db"), DataFile::Access::Create);
    file.exec("CREATE TABLE t (n INTEGER PRIMARY KEY, value)");
    // From the longest to the shortest through one question mark, so that a shorter text follows a longer one.
    const QString texts[] = {u"שלום "_s.repeated(300),      u"it's a"_s, u"😀 é"_s,
                             QString(QChar(0xD83D)) + u'x', u""_s,       QString()};
    Statement insert = file.prepare("INSERT INTO t (value) VALUES (?)");
    for (const QString& text : texts)
        insert.bind(text).run();
    Statement moved = std::move(insert);
    moved.bind(u"after a move"_s).run();

    Statement row = file.query("SELECT typeof(value), value FROM t ORDER BY n");
    for (const QString& text : texts) {
        ASSERT_TRUE(row.next());
        EXPECT_EQ(row.text(0), "text");
        EXPECT_EQ(row.utf8(1), text.toUtf8().toStdString());
    }
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.text(1), "after a move");
}

TEST(DataFile, AVariantIsBoundAsTheValueThatItHolds)
{
    DataFile file(inHome("a.db"), DataFile::Access::Create);
    file.exec("CREATE TABLE t (n INTEGER PRIMARY KEY, value)");
    const std::pair<QVariant, QString> cases[] = {{QVariant(), "NULL"},
                                                  {QVariant(true), "1"},
                                                  {QVariant(-7), "-7"},
                                                  {QVariant(qint64(1) << 40), "1099511627776"},
                                                  {QVariant(2.5), "2.5"},
                                                  {QVariant(QDate(2024, 3, 5)), "'2024-03-05'"},
                                                  {QVariant(QDate()), "NULL"},
                                                  {QVariant(u"ג'ינס"_s), "'ג''ינס'"},
                                                  {QVariant(QByteArray("abc")), "'abc'"}};
    Statement insert = file.prepare("INSERT INTO t (value) VALUES (?)");
    QStringList expected;
    for (const auto& [value, stored] : cases) {
        insert.bind(value).run();
        expected << stored;
    }
    QStringList stored;
    for (Statement row = file.query("SELECT quote(value) FROM t ORDER BY n"); row.next();)
        stored << row.text(0);
    EXPECT_EQ(stored, expected);
}

} // namespace pekova::test
