#include "accounts/ui/RateUpdater.h"
#include "accounts/MergedAccounts.h"
#include "platform/TextFile.h"
#include "support/TestLedger.h"
#include "support/TestServer.h"
#include "support/Windows.h"
#include "workbook/RateSheet.h"

#include <QRandomGenerator>
#include <QTcpServer>

#include <xlsxwriter.h>

namespace pekova::test {
namespace {

using enum Currency;
using Rows = std::vector<QVariantList>;

const QString sheetPath = u"/he/Markets/Documents/yazigmizt.xlsx"_s;
const Rows marchRows{{"DATE", "EUR", "Us Dollar", "US DOLLAR", "JAPANESE YEN(100)"},
                     {QDate(2024, 3, 4), 4.1, 9.9, 3.7, "n/a"},
                     {"הערה", 1.0},
                     {"01/03/2024", 4.0, 9.9, 3.6, 2.5},
                     {QDate(2024, 3, 4), 8.0, 8.0, 8.0},
                     {45400.0, 1.0}};

/// A workbook whose second sheet makes it as long as the real one.
QByteArray sheetOf(const Rows& rows, int paddingCells = 15000)
{
    const QString path = inHome("sheet.xlsx");
    lxw_workbook* book = workbook_new(qPrintable(path));
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* dateFormat = workbook_add_format(book);
    format_set_num_format(dateFormat, "dd/mm/yyyy");
    for (lxw_row_t row = 0; row < rows.size(); ++row) {
        for (lxw_col_t column = 0; const QVariant& value : rows[row]) {
            if (value.typeId() == QMetaType::QDate)
                worksheet_write_number(sheet, row, column, double(QDate(1899, 12, 30).daysTo(value.toDate())),
                                       dateFormat);
            else if (value.typeId() == QMetaType::Double)
                worksheet_write_number(sheet, row, column, value.toDouble(), nullptr);
            else
                worksheet_write_string(sheet, row, column, qUtf8Printable(value.toString()), nullptr);
            ++column;
        }
    }
    lxw_worksheet* padding = workbook_add_worksheet(book, nullptr);
    QRandomGenerator noise(1);
    for (int row = 0; row < paddingCells; ++row)
        worksheet_write_number(padding, lxw_row_t(row), 0, noise.generateDouble(), nullptr);
    workbook_close(book);
    return readFile(path);
}

class RateUpdaterTest : public ServicesTest {
protected:
    RateUpdaterTest() { settings.setValue("server", "centralBank", server.address()); }

    /// Expects a download that ends in exactly this message.
    bool download(RateUpdater& updater, const QString& message)
    {
        expectDialog("frmCurrencyConnection", [](QWidget& waiting) { screenshot(waiting, "currency-connection"); });
        prompts.expect(message);
        const bool hasSucceeded = updater.update(nullptr);
        EXPECT_EQ(prompts.lastText(), message);
        return hasSucceeded;
    }

    double hundredDollarsIn(Currency currency) const
    {
        return updater.rates().convert(100, UsDollar, currency, day("03/03/2024"));
    }

    TestServer server;
    RateUpdater updater{services};
};

TEST_F(RateUpdaterTest, RatesAreFetchedOnceAndEachDateIsStoredOnce)
{
    const QString success = "החיבור לבנק ישראל התבצע בהצלחה\nשער המטבע האחרון מעודכן ל: 04/03/2024";
    server.serve(sheetPath, sheetOf(marchRows));
    EXPECT_TRUE(download(updater, success));
    EXPECT_DOUBLE_EQ(hundredDollarsIn(Shekel), 360);
    EXPECT_TRUE(updater.update(nullptr));
    EXPECT_DOUBLE_EQ(hundredDollarsIn(Euro), 90);

    clock.set("05/03/2024");
    updater.expire();
    prompts.expect("שער המטבע האחרון מעודכן ל: 04/03/2024");
    EXPECT_TRUE(updater.update(nullptr));
    EXPECT_EQ(server.requests().size(), 1) << "yesterday's rates are new enough";

    clock.set("06/03/2024");
    updater.expire();
    EXPECT_TRUE(download(updater, success));
    // A rate that the sheet does not give, a currency missing or a cell of "n/a", is left empty.
    const DataFile store(settings.dataFolder() + "/currency.mdb", DataFile::Access::ReadOnly);
    EXPECT_EQ(rowsOf(store, "SELECT ExchangeDate, USDOLLAR, EUR, JAPANESEYEN100, SWISSFRANC FROM ExchangeRates "
                            "ORDER BY 1")
                  .join(' '),
              "2024-03-01|3.6|4|2.5| 2024-03-04|3.7|4.1||");
}

TEST_F(RateUpdaterTest, AWrongAnswerIsAFailedDownloadAndTheNextChoiceTriesAgain)
{
    const QString failure = "החיבור לבנק ישראל נכשל";
    EXPECT_FALSE(download(updater, failure)) << "not found";
    for (const QByteArray& answer :
         {sheetOf(marchRows, 0), QByteArray(200000, 'x'), sheetOf({{"DATE", "GOLD"}, {QDate(2024, 3, 4), 1.0}})}) {
        server.serve(sheetPath, answer);
        EXPECT_FALSE(download(updater, failure));
    }
    server.serveCutShort(sheetPath, sheetOf(marchRows, 30000));
    EXPECT_FALSE(download(updater, failure));
    EXPECT_TRUE(updater.rates().isEmpty());
    EXPECT_EQ(hundredDollarsIn(Shekel), 100);
}

TEST_F(RateUpdaterTest, ASilentOrUnsetServerLeavesTheStoredRatesInUse)
{
    RateStore(settings.dataFolder()).addNewer({{day("01/03/2024"), {3.6}}});
    const QString failure = "החיבור לבנק ישראל נכשל\nשער המטבע האחרון מעודכן ל: 01/03/2024";
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    settings.setValue("server", "centralBank", u"http://127.0.0.1:%1"_s.arg(silent.serverPort()));
    RateUpdater impatient(services, std::chrono::milliseconds(500));
    EXPECT_FALSE(download(impatient, failure));

    settings.removeSection("server");
    prompts.expect(failure);
    EXPECT_FALSE(updater.update(nullptr));
    EXPECT_DOUBLE_EQ(hundredDollarsIn(Shekel), 360);
}

TEST_F(RateUpdaterTest, AMergedFileBringsItsAccountsAndTheStoredRates)
{
    RateStore(settings.dataFolder()).addNewer({{day("01/03/2024"), {3.6}}});
    TestLedger file;
    file.exec("CREATE TABLE IF NOT EXISTS mergedBanks ([index], path, fileName, conv, credit, currency)");
    file.addRow("mergedBanks", {{"index", 1}, {"conv", -2}, {"credit", 100}, {"currency", currencyName(UsDollar)}});
    file.addRow("mergedBanks", {{"index", 0}, {"fileName", "עסק"}, {"credit", 1000}});
    file.exec("CREATE TABLE Credits1 AS SELECT 1 id, 400 credit, '2024-03-01' startDate, '2024-03-31' endDate");

    const MergedAccounts merged = MergedAccounts::load(file, settings);
    EXPECT_EQ(merged.accounts.at(0).fileName, "עסק");
    EXPECT_EQ(merged.totalCredit(day("31/03/2024")), 1000 + 720);
    EXPECT_EQ(merged.totalCredit(day("01/04/2024")), 1000 + 180);
}

} // namespace
} // namespace pekova::test
