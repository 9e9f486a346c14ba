#pragma once

#include "mainwindow/ui/BankSync.h"
#include "platform/Mailbox.h"
#include "platform/TextFile.h"
#include "support/BankData.h"
#include "support/MainWindowTest.h"
#include "support/Popups.h"

#include <QFile>

namespace pekova::test {

/// A ledger that last agreed with its bank on 29/02/2024, at 1,000.00. Today is 11/03/2024.
class BankSyncTest : public MainWindowTest {
protected:
    using State = BankSync::State;

    BankSyncTest()
    {
        clock.set("11/03/2024");
        file.addResetLine("29/02/2024", 1000);
        file.exec("UPDATE defaults SET iBank = 1, IsAuto = 1");

        // The stand-in for the downloader writes down its arguments, and leaves the answer to the test.
        const QString program = file.path() + ".sh";
        replaceFile(program,
                    "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.tmp\"; mv \"$0.tmp\" \"$0.args\"\nexec sleep 60\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
        settings.setValue("programs", "Downloader", program);
    }

    State state() const { return window->state<BankSync>().state(); }
    void pressSync(const QString& id) const { pressRibbon("tab_banksync", id); }

    void answerDownload(const std::vector<TestBankRow>& rows, const QString& answer = "pekova OK")
    {
        const QString record = file.path() + ".sh.args";
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(record); }));
        arguments = QString::fromUtf8(readFile(record)).split(u'\n');
        QFile::remove(record);
        // Where the downloader of the bank on its command line leaves the rows.
        const QString downloaded =
            arguments[1].sliced(1) + "/qez448u" + arguments[0].section("bank=", 1).section("_-_", 0, 0) + ".dll";
        {
            DataFile data(downloaded, DataFile::Access::Create);
            addBankTable(data, "poalimOsh", rows);
        }
        Mailbox::send(arguments[0].section("window=", 1).left(8), answer);
        ASSERT_TRUE(waitUntil([&] { return state() != State::Waiting; }));
        settle();
        EXPECT_FALSE(QFile::exists(downloaded));
    }

    /// Opens the ledger and starts on these rows, which follow one that agrees with the reset line.
    void reconcile(std::vector<TestBankRow> rows, double openingBalance = 1000)
    {
        rows.insert(rows.begin(), {"29/02/2024", 200, openingBalance});
        open("0 2 normalWithBankCordination");
        answerDownload(rows);
    }

    GridView& bank() const { return child<GridView>(*window, "msfgBank"); }

    /// A line linked to the bank's first new row, whose final balance check then fails: the manual phase follows.
    void failTheFinalCheck()
    {
        file.add("02/03/2024", -100);
        reconcile({{"03/03/2024", -100, 890}, {"05/03/2024", -12.5, 877.5}});
        link({1}, {1});
        expectPopup([](Popup popup) { popup.click("cmdOk"); });
        prompts.expect("ההתאמה האוטומטית נכשלה. הינך מועבר להתאמה ידנית");
        pressSync("btnEndBankSync");
    }

    QString bankTexts(Column column) const
    {
        QStringList cells;
        for (int row = 0; row < bank().model()->rowCount(); ++row) {
            if (!bank().isRowHidden(row))
                cells << cellText(bank(), row, toInt(column));
        }
        return cells.join(u'|');
    }

    void link(const std::vector<int>& lines, const std::vector<int>& bankRows) const
    {
        for (const int row : lines)
            clickCell(grid(), row, GridView::linkColumn);
        for (const int row : bankRows)
            clickCell(bank(), row, GridView::linkColumn);
        click(*window, "uctlCreateRowLink");
    }

    void cancelLink(int row)
    {
        prompts.expect("האם ברצונך לבטל התאמה זו", Answer::Yes);
        clickCell(grid(), row, GridView::linkColumn);
    }

    /// Day, net amount and any further columns of each line, as the window's own connection or another one sees them.
    static QString linesIn(const DataFile& data, const QString& more = {})
    {
        return rowsOf(data, "SELECT strftime('%d/%m', date), printf('%g', [in] - out)" + more +
                                " FROM pekova ORDER BY date, id")
            .join(", ");
    }
    QString lines(const QString& more = {}) const { return linesIn(window->session().file(), more); }
    QString storedLines() const { return linesIn(file); }
    QString storedResetDate() const { return file.rows("SELECT date FROM pekova WHERE zee = 'ZZZZZZZZZZ'").join(u'|'); }

    QStringList arguments;
};

} // namespace pekova::test
