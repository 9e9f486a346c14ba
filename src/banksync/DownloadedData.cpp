#include "banksync/DownloadedData.h"

#include "banksync/MixedText.h"
#include "core/Amounts.h"
#include "core/FileDefaults.h"
#include "core/Prompts.h"
#include "core/Schema.h"
#include "core/Settings.h"
#include "core/Texts.h"
#include "platform/Failure.h"
#include "workbook/ExportJob.h"

#include <QDir>

namespace pekova {

namespace {

bool isOneOf(const QString& key, const QStringList& keys)
{
    return keys.contains(key);
}

QDate movedByMonths(QDate date, int months)
{
    return date.day() == date.daysInMonth() ? date.addDays(1).addMonths(months).addDays(-1) : date.addMonths(months);
}

} // namespace

QString DownloadedData::table() const
{
    if (account_.isDemo)
        return u"demoOsh"_s;
    if (account_.iBank == BankAccount::workbookBank)
        return workbookBankTable().name;
    const QString key = account_.bankKey();
    return (isOneOf(key, {"massad", "poalimBusinesses"}) ? u"poalim"_s : key) + u"Osh"_s;
}

QString DownloadedData::order() const
{
    const QString key = account_.isDemo ? QString() : account_.bankKey();
    if (isOneOf(key, {"discount", "mercantile"}))
        return u"part DESC, transactionID"_s;
    return isOneOf(key, {"leumi", "igud", "arab"}) ? u"transactionID DESC"_s : u"transactionID"_s;
}

QStringList DownloadedData::accountNumbers() const
{
    QStringList numbers;
    for (Statement row = data_.query(u"SELECT DISTINCT accountNum FROM "_s + table()); row.next();)
        numbers << row.text(0);
    return numbers;
}

void DownloadedData::readDescription()
{
    const auto read = [this](const QString& column, QString& value) {
        value = fileDefault<QString>(data_, column).value_or(value).trimmed();
    };
    read("currencyAccount", account_.currencyAccount);
    read("company", account_.company);
    // A bank may begin to name an account differently; the former name is then its description.
    if (account_.isBound() && data_.hasTable(u"main"_s)) {
        account_.accountNum =
            data_
                .value<QString>(u"SELECT trim(accountNum) FROM main WHERE trim(description) = ?"_s, account_.accountNum)
                .value_or(account_.accountNum);
    }
}

bool DownloadedData::bind(DataFile& file, Prompts& prompts, const AccountChooser& choose)
{
    const QStringList written = accountNumbers();
    if (written.isEmpty())
        return false;
    readDescription();
    // What the bank says of the account is kept, whether or not the file is bound to it in the end.
    file.exec(u"UPDATE defaults SET currencyAccount = ?, company = ?"_s, account_.currencyAccount, account_.company);
    QStringList numbers;
    for (const QString& number : written)
        numbers << number.trimmed();
    numbers.removeDuplicates();
    // The first binding to the only account stores its number as the bank wrote it; it is compared trimmed.
    const bool isOnlyAccount = !account_.isBound() && written.size() == 1;
    // The lines of the file would be reconciled with another account's rows, and that account fetched from then on.
    const bool hasLostAccount = account_.isBound() && !account_.isDemo && !numbers.contains(account_.accountNum);
    if (hasLostAccount &&
        !prompts.askYesNo(u"בנתונים שהתקבלו מהבנק אין תנועות של החשבון %1, אליו משויך הקובץ.\n"
                          "האם לשייך את הקובץ לחשבון אחר מבין החשבונות שהתקבלו?"_s.arg(account_.accountNum),
                          Answer::No))
        return false;
    if (hasLostAccount || (!account_.isBound() && numbers.size() > 1)) {
        const auto chosen = choose(numbers);
        if (!chosen)
            return false;
        account_.accountNum = *chosen;
    }
    if (!numbers.contains(account_.accountNum))
        account_.accountNum = numbers.first();
    Savepoint change(file);
    account_.save(file);
    if (isOnlyAccount && !account_.isDemo)
        file.exec(u"UPDATE defaults SET AccountNum = ?"_s, written.first());
    change.commit();
    return true;
}

BankRows DownloadedData::rows(bool isInShekels) const
{
    const QString key = account_.bankKey();
    const bool isInDisplayOrder =
        !account_.isDemo && ((key == u"leumi" && isInShekels) || isOneOf(key, {"igud", "arab"}));
    const auto shown = [&](const QString& text) { return fixQuotes(isInDisplayOrder ? splitStr(text) : text); };

    BankRows rows;
    Statement row = data_.query(u"SELECT [date], confirm, description, [in], [out], balance FROM %1 "
                                "WHERE trim(accountNum) = ? ORDER BY [date], %2"_s.arg(table(), order()),
                                account_.accountNum);
    while (row.next()) {
        const OptionalDate date = row.date(0);
        if (!date)
            throw Failure(u"בנתונים שהתקבלו מהבנק יש תנועה ללא תאריך"_s);
        rows.push_back({*date, shown(row.text(1)), shown(row.text(2)), roundAmount(row.real(3)),
                        roundAmount(row.real(4)), roundAmount(row.real(5))});
    }
    return rows;
}

std::optional<ExportJob> DownloadedData::workbook(const Settings& settings) const
{
    if (account_.isDemo || !account_.bankKey().startsWith(u"mishkei"))
        return {};
    ExportJob job{.kind = ExportKind::Mishkei};
    job.cells.emplace_back();
    for (const QString title : {"מס סידורי", "מס חשבון", "תאריך", "אסמכתא", "תיאור", "הוצאה", "הכנסה", "יתרה"})
        job.cells.back().push_back(SheetCell::ofText(title));
    // Every column stays in this workbook, so none is marked as shown: the columns carry only the date's format.
    job.columns.assign(job.cells.back().size(), {.isShown = false});
    job.columns[2].numberFormat = u"dd/mm/yy"_s;

    QString lastAccount;
    Statement row = data_.query(
        u"SELECT transactionID, accountNum, [date], confirm, description, [out], [in], balance FROM "_s + table());
    while (row.next()) {
        lastAccount = row.text(1);
        const OptionalDate date = row.date(2);
        job.cells.push_back({{row.real(0)},
                             SheetCell::ofText(lastAccount),
                             date ? SheetCell::ofDate(*date) : SheetCell(),
                             SheetCell::ofText(row.text(3)),
                             SheetCell::ofText(row.text(4)),
                             {row.real(5)},
                             {row.real(6)},
                             {row.real(7)}});
    }
    const QDir folder(settings.value("misc", "MishkeiFolder", settings.dataFolder() + u"/velmo"_s));
    folder.mkpath(u"."_s);
    job.outputPath = folder.filePath(fittedFileName(cleanFileName(lastAccount), u".xls"_s));
    return job;
}

void moveDemoDates(DataFile& file, int months, QDate today)
{
    Savepoint change(file);
    for (const QString table : {"pekova", "demoOsh"}) {
        std::vector<std::pair<qint64, QDate>> dates;
        for (Statement row = file.query(u"SELECT rowid, [date] FROM "_s + table); row.next();) {
            if (const OptionalDate date = row.date(1))
                dates.emplace_back(row.integer(0), movedByMonths(*date, months));
        }
        Statement update = file.prepare(u"UPDATE %1 SET [date] = ? WHERE rowid = ?"_s.arg(table));
        for (const auto& [id, date] : dates)
            update.bind(date, id).run();
    }
    file.exec(u"UPDATE pekova SET modifDate = ?"_s, today);
    change.commit();
}

} // namespace pekova
