#include "core/Amounts.h"
#include "core/JetConversion.h"
#include "core/OpenFile.h"
#include "platform/ChildProgram.h"
#include "platform/Folders.h"
#include "platform/JetReader.h"
#include "platform/TextFile.h"
#include "support/TestLedger.h"

#include <functional>
#include <sys/resource.h>

namespace pekova::test {
namespace {

using enum OpenFile::Mode;

class JetFilesTest : public ServicesTest {
protected:
    void SetUp() override
    {
        if (!haveSamples())
            GTEST_SKIP() << "The sample files are not here";
    }

    std::unique_ptr<OpenFile> openSample(const QString& name)
    {
        return OpenFile::open(copySample(name), prompts, {.mode = WriteOrAsk, .conversionTarget = ""});
    }

    static QStringList filesInHome() { return QDir::home().entryList(QDir::Files | QDir::Hidden); }
};

QString totalsOf(const DataFile& file)
{
    const auto sum = [&](const QString& what) { return formatSum(*file.value<double>("SELECT " + what)); };
    return QStringList{*file.value<QString>("SELECT count(*) FROM pekova"), sum("sum([in]) FROM pekova"),
                       sum("sum(out) FROM pekova"),
                       sum("sum([in] - out) FROM pekova WHERE date <= (SELECT date FROM pekova WHERE zee LIKE 'ZZ%')"),
                       *file.value<QString>("SELECT count(*) FROM pekovaH")}
        .join(u' ');
}

TEST_F(JetFilesTest, EachSampleKeepsItsFiguresAndItsOriginalBytes)
{
    const struct {
        QString name, totals, original;
    } samples[] = {
        {"bakery-v41.qdlx", "600 725,732.96 710,306.32 39,658.95- 10", "bakery-v41.qdlx.jet"},
        {"awkward-v41.qdlx", "1960 2,477,391.62 2,429,357.22 147,219.17 10", "awkward-v41.qdlx.jet"},
        {"shop-v36.qdlx", "80 104,579.94 124,052.49 29,977.23 10", "shop-v36.qdlx.jet"},
        {"shop-v23.qdl", "40 64,617.65 50,710.03 12,875.18 0", "shop-v23.qdl"},
    };
    for (const auto& [name, totals, original] : samples) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = readFile(copySample(name));
        const auto opened = openSample(name);
        const DataFile& file = opened->file();
        EXPECT_TRUE(opened->isWritable() && opened->path().endsWith(".qdlx"));
        EXPECT_EQ(totalsOf(file), totals);
        EXPECT_EQ(rowsOf(file, "SELECT VersionNum, Credit, (SELECT count(*) FROM category) FROM defaults"),
                  QStringList{"41|20000|14"});
        EXPECT_EQ(rowsOf(file, "SELECT credit FROM credits"), QStringList(name.contains("23") ? 0 : 1, "50000"));
        EXPECT_EQ(rowsOf(file, "SELECT TypeNum FROM types WHERE TypeName IN ('שכירות', 'מכירות לעסקים') ORDER BY 1"),
                  QStringList({"101001", "501002"}));
        EXPECT_EQ(rowsOf(file, "SELECT id FROM pekova LEFT JOIN types USING (TypeNum) WHERE TypeName IS NULL"),
                  QStringList());
        EXPECT_TRUE(readFile(inHome(original)) == bytes);
    }
}

TEST_F(JetFilesTest, AwkwardValuesSurviveAndReadingChangesNothing)
{
    const QString path = copySample("awkward-v41.qdlx");
    prompts.expectPassword("סוד1");
    const auto opened = OpenFile::open(path, prompts, {.asksPassword = true});
    const DataFile& file = opened->file();
    EXPECT_EQ(rowsOf(file, "SELECT length(detail), comment, modifDate FROM pekova WHERE id = 3"),
              QStringList{"150|it's ₪ 5 € 日本|2026-03-04 13:45:10"});
    EXPECT_TRUE(file.exists("SELECT 1 FROM pekova WHERE id = 4 AND confirm IS NULL AND UniqueID IS NULL"));
    EXPECT_EQ(rowsOf(file, "SELECT modifDate, refDate FROM pekova WHERE id = 5"), QStringList{"1777-01-01|1899-12-30"});
    EXPECT_GT(file.value<int>("SELECT max(id) FROM pekova"), 1960);
    EXPECT_FALSE(opened->isWritable());
    EXPECT_TRUE(isJetFile(path));
    EXPECT_EQ(filesInHome(), QStringList{"awkward-v41.qdlx"});
}

TEST_F(JetFilesTest, TheOldestFormatIsConvertedButNeverOverAnEarlierConversion)
{
    {
        const auto opened = openSample("shop-v23.qdl");
        const DataFile& file = opened->file();
        EXPECT_EQ(rowsOf(file, "SELECT memo, ownForeColor FROM pekova WHERE ownForeColor <> -1"),
                  QStringList{"אדום|255"});
        EXPECT_EQ(rowsOf(file, "SELECT id FROM category WHERE isOpenInvoice ORDER BY id"), QStringList({"+5", "-5"}));
        EXPECT_EQ(file.value<int>("SELECT count(*) FROM category WHERE category LIKE '%`%'"), 1);
        EXPECT_EQ(rowsOf(file, "SELECT max(id), sum(origDate = date) FROM pekova"), QStringList{"40|40"});
        opened->file().exec("DELETE FROM pekova WHERE id = 1");
    }
    const QByteArray worked = readFile(inHome("shop-v23.qdlx"));
    prompts.expect("כבר קיים קובץ");
    guarded(prompts, [&] { openSample("shop-v23.qdl"); });
    EXPECT_TRUE(readFile(inHome("shop-v23.qdlx")) == worked);

    QDir::home().mkdir("New");
    const auto moved = OpenFile::open(inHome("shop-v23.qdl"), prompts,
                                      {.mode = WriteOrAsk, .conversionTarget = inHome("New/Shop.qdlx")});
    // The chosen name, in small letters.
    EXPECT_EQ(moved->path(), inHome("New/shop.qdlx"));
    EXPECT_TRUE(QFile::exists(inHome("New/shop lock.txt")));
    EXPECT_EQ(filesInHome(), QStringList({"shop-v23.qdl", "shop-v23.qdlx"}));
}

TEST_F(JetFilesTest, AConversionStoppedAfterKeepingTheOriginalKeepsItOnce)
{
    const QString path = copySample("bakery-v41.qdlx");
    const QByteArray original = readFile(path);
    // An earlier original of another name, and then the copy of a conversion that went no further.
    replaceFile(path + ".jet", original.first(4096));
    keepJetOriginal(path);
    EXPECT_TRUE(readFile(path + ".2.jet") == original);

    EXPECT_TRUE(openSample("bakery-v41.qdlx")->isWritable());
    EXPECT_EQ(filesInHome(), QStringList({"bakery-v41.qdlx", "bakery-v41.qdlx.2.jet", "bakery-v41.qdlx.jet"}));
    EXPECT_TRUE(readFile(path + ".2.jet") == original);
}

TEST_F(JetFilesTest, ADamagedFileGivesAMessageAndStaysAsItWas)
{
    const QString path = copySample("bakery-v41.qdlx");
    const QByteArray good = readFile(path);
    const qsizetype page = 4096;
    for (const QByteArray& bytes : {good.first(100), good.first(60 * page), good.chopped(10),
                                    good.first(page) + QByteArray(good.size() - page, '\xAA')}) {
        replaceFile(path, bytes);
        prompts.expect("ייתכן שהוא פגום");
        guarded(prompts, [&] { OpenFile::open(path, prompts, {.mode = WriteOrAsk}); });
        EXPECT_TRUE(readFile(path) == bytes);
        EXPECT_EQ(filesInHome(), QStringList{"bakery-v41.qdlx"});
    }
}

TEST_F(JetFilesTest, ACatalogThatTheReaderTakesMemoryForWithoutEndGivesAMessageSoon)
{
    if (!ChildProgram::limitsMemory)
        GTEST_SKIP() << "Without a memory limit the reader would take the machine's memory";
    using namespace std::chrono_literals;
    const std::vector<std::pair<const char*, std::function<void(QByteArray&)>>> damages{
        // One byte of its catalog makes the reader take hundreds of megabytes a second until nothing is left.
        {"one byte of the catalog",
         [](QByteArray& bytes) {
             constexpr qsizetype damagedAt = 96'985;
             ASSERT_EQ(bytes[damagedAt], '\x38');
             bytes[damagedAt] = '\0';
         }},
        // Half of that page gone, and the reader first prints the page in hex where the child gives its answer.
        {"half of the catalog's page", [](QByteArray& bytes) {
             for (qsizetype at = 96'977; at < 96'976 + 2048; at += 2)
                 bytes[at] = '\0';
         }}};
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        const QString path = copySample("awkward-v41.qdlx");
        QByteArray bytes = readFile(path);
        damage(bytes);
        replaceFile(path, bytes);

        const auto start = std::chrono::steady_clock::now();
        prompts.expect("ייתכן שהוא פגום");
        guarded(prompts, [&] { OpenFile::open(path, prompts, {.mode = WriteOrAsk}); });
        EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
        rusage children{};
        getrusage(RUSAGE_CHILDREN, &children);
        EXPECT_LT(children.ru_maxrss, 2 << 20) << "kilobytes";
        EXPECT_EQ(prompts.lastText(), u"לא ניתן להמיר את הקובץ, ייתכן שהוא פגום:\n"_s + shownPath(path));
        EXPECT_TRUE(readFile(path) == bytes);
        EXPECT_EQ(filesInHome(), QStringList{"awkward-v41.qdlx"});
    }
}

TEST_F(JetFilesTest, LinesThatShareAnIdAreAllKept)
{
    // A stored line begins with its number of columns and its id.
    const auto startOfLine = [](char id) { return QByteArray("\x1e\0", 2) + id + QByteArray(3, '\0'); };
    const QString path = copySample("bakery-v41.qdlx");
    replaceFile(path, readFile(path).replace(startOfLine(101), startOfLine(100)));
    prompts.expect("מפתחות זהים");
    const auto opened = OpenFile::open(path, prompts, {.mode = WriteOrAsk});
    EXPECT_EQ(rowsOf(opened->file(), "SELECT count(*), max(id) FROM pekova"), QStringList{"600|601"});
}

TEST_F(JetFilesTest, AnyDatabaseIsConvertedOnceWithTablesThatTheSchemaLacks)
{
    const QString path = copySample("shop-v23.qdl");
    convertIfJet(path);
    convertIfJet(path);
    EXPECT_TRUE(DataFile(path, DataFile::Access::ReadOnly).exists("SELECT 1 FROM invoiceCategs"));
    EXPECT_EQ(filesInHome(), QStringList({"shop-v23.qdl", "shop-v23.qdl.jet"}));
}

} // namespace
} // namespace pekova::test
