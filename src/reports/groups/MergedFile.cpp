#include "reports/groups/MergedFile.h"

#include "classification/Classification.h"
#include "core/FileDefaults.h"
#include "core/OpenFile.h"
#include "core/Prompts.h"
#include "core/Template.h"
#include "core/Texts.h"
#include "platform/DurableFiles.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/ScratchFile.h"
#include "platform/Trace.h"
#include "reports/groups/MergedCredits.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>

namespace pekova {
namespace {

/// All or nothing, while the other file is known to the connection as `source`.
void changeWithSource(DataFile& file, const QString& sourcePath, const std::function<void()>& change)
{
    file.exec(u"ATTACH ? AS source"_s, sourcePath);
    const QScopeGuard detach([&] { file.exec(u"DETACH source"_s); });
    Savepoint whole(file);
    change();
    whole.commit();
}

enum class Ids { New, Kept };

/// The columns that a table shares with one of `source`; without the counter, rows get new ids.
QString sharedColumns(const DataFile& file, const QString& table, const QString& sourceTable, Ids ids)
{
    QStringList names;
    Statement row = file.query(u"SELECT name FROM pragma_table_info(?, 'main') WHERE (? OR NOT pk) AND lower(name) IN "
                               u"(SELECT lower(name) FROM pragma_table_info(?, 'source'))"_s,
                               table, ids == Ids::Kept, sourceTable);
    while (row.next())
        names << row.text(0);
    return quotedNames(names);
}

void appendRows(DataFile& file, const QString& table, const QString& sourceTable, Ids ids = Ids::New)
{
    file.exec(u"INSERT INTO main.%1 (%2) SELECT %2 FROM source.%3"_s.arg(
        table, sharedColumns(file, table, sourceTable, ids), sourceTable));
}

void replaceRows(DataFile& file, const QString& table)
{
    file.exec(u"DELETE FROM main."_s + table);
    appendRows(file, table, table);
}

void createLike(DataFile& file, const QString& name, const QString& model)
{
    TableDefinition table = *schemaTable(model);
    table.name = name;
    if (model == u"pekova")
        table.columns.push_back({u"FileSource"_s, ColumnType::Text});
    file.exec(u"DROP TABLE IF EXISTS main."_s + name);
    table.createIn(file);
}

/// Budgets and summaries are numbered by their lines' ids, which are new, and each file counted its own. The recurring
/// transactions stay behind, so their numbers must not tie lines to later ones.
void renumberReferences(DataFile& saved)
{
    saved.exec(u"WITH budgets AS MATERIALIZED (SELECT id, zee, TzefiID FROM main.pekova WHERE TzefiID > 0) "
               u"UPDATE main.pekova AS line SET LinkTzefiID = ifnull((SELECT min(id) FROM budgets "
               u"WHERE zee = line.zee AND TzefiID = line.LinkTzefiID), -1) WHERE LinkTzefiID > 0"_s);
    saved.exec(u"UPDATE main.pekova SET TzefiID = id WHERE TzefiID > 0"_s);
    saved.exec(u"UPDATE main.pekova SET SummaryID = id WHERE Is_Summary"_s);
    saved.exec(u"UPDATE main.pekova SET ConstantLineNum = NULL WHERE ConstantLineNum NOTNULL"_s);
}

/// Without a currency of the view, the one that all the files share.
Currency currencyOfSaved(const MergedAccounts& merged)
{
    const Currency first = merged.accounts.front().currency;
    const bool isShared =
        std::ranges::all_of(merged.accounts, [&](const auto& each) { return each.currency == first; });
    return merged.viewCurrency.value_or(isShared ? first : Currency::Shekel);
}

/// Copies an account's lines into a joined table (the "%1" left in it) in their order, where they are numbered afresh.
QString joinedFrom(const DataFile& file, const QString& lines)
{
    return u"INSERT INTO main.%3 (%1) SELECT %1 FROM main.%2 ORDER BY id"_s.arg(
        quotedNames(file.columnsOf(lines).mid(1)), lines);
}

/// With the journal that a crash may have left beside it.
void removeDataFile(const QString& path)
{
    for (const QString& each : {path, path + u"-journal"_s})
        QFile::remove(each);
}

} // namespace

MergedFile::MergedFile(Services services, GroupView view, PeriodType ratePeriod, const Step& step)
    : services_(services), view_(std::move(view)), ratePeriod_(ratePeriod)
{
    step();
    const OpenGroup group = OpenGroup::open(services_, view_);
    folder_.emplace(folders::work() + u"/merged-XXXXXX"_s);
    create(folder_->filePath(fittedFileName(mergedTitles(group.merged), u".qdlx"_s)), group, step);
}

MergedFile::MergedFile(Services services, const OpenGroup& group, PeriodType ratePeriod, const Step& step)
    : services_(services), view_(GroupView::of(group.merged)), ratePeriod_(ratePeriod)
{
    create(folders::work() + u'/' + fittedFileName(mergedTitles(group.merged), u".qdlx"_s), group, step);
}

MergedFile::~MergedFile()
{
    const QString path = file_->path();
    file_.reset();
    if (!folder_)
        removeDataFile(path);
}

void MergedFile::create(const QString& path, const OpenGroup& group, const Step& step)
{
    removeDataFile(path);
    file_ = std::make_unique<DataFile>(path, DataFile::Access::Create);
    // It can be made again at any time, so nothing needs to wait for the disk.
    file_->exec(u"PRAGMA synchronous = OFF"_s);
    initialiseDataFile(*file_);
    file_->exec(u"CREATE TABLE mergedBanks ([index] INTEGER, path TEXT, fileName TEXT, conv REAL, credit REAL, "
                u"currency TEXT)"_s);
    fill(group, step);
}

void MergedFile::rebuild(const Step& step)
{
    step();
    fill(OpenGroup::open(services_, view_), step);
}

void MergedFile::rebuild(PeriodType ratePeriod, const Step& step)
{
    ratePeriod_ = ratePeriod;
    rebuild(step);
}

void MergedFile::fill(const OpenGroup& group, const Step& step)
{
    const Trace trace("updateMergedBanksData");
    lists_ = GroupLists::compare(group);
    merged_ = group.merged;
    // What is made from the working file reads it as a merged file.
    merged_.isGroupMode = false;
    for (const QString& table : {u"pekova"_s, u"NonConvertedpekova"_s})
        createLike(*file_, table, u"pekova"_s);
    for (const QString& table : {u"mergedBanks"_s, u"types"_s, u"typesCategories"_s})
        file_->exec(u"DELETE FROM "_s + table);
    setFileDefault(*file_, u"Currency"_s, view_.currency ? std::optional(currencyName(*view_.currency)) : std::nullopt);
    for (size_t account = 0; account < group.files.size(); ++account) {
        step();
        changeWithSource(*file_, group.file(account).path(), [&] { copyAccount(account, step); });
    }
}

void MergedFile::copyAccount(size_t account, const Step& step)
{
    const MergedAccount& own = merged_.accounts[account];
    const QString lines = u"pekova%1"_s.arg(account);
    const QString credits = u"Credits%1"_s.arg(account);
    file_->exec(u"INSERT INTO main.mergedBanks VALUES (?, ?, ?, ?, ?, ?)"_s, account, own.path, fixQuotes(own.fileName),
                own.factor, own.credit.mainCredit, currencyName(own.currency));
    // The statement's log holds no values, so the row is logged as inserted.
    writeLog(Trace::currentProcedure(), u"mergedBanks row: %1, %2, %3, %4, %5, %6"_s.arg(account)
                                            .arg(own.path, fixQuotes(own.fileName))
                                            .arg(own.factor)
                                            .arg(own.credit.mainCredit)
                                            .arg(currencyName(own.currency)));
    createLike(*file_, credits, u"credits"_s);
    // Each file's own tables keep its ids; the joined ones number their lines afresh.
    appendRows(*file_, credits, u"credits"_s, Ids::Kept);
    createLike(*file_, lines, u"pekova"_s);
    appendRows(*file_, lines, u"pekova"_s, Ids::Kept);
    file_->exec(u"UPDATE main.%1 SET zee = ?, FileSource = ?"_s.arg(lines), QString::number(account), own.path);

    file_->exec(joinedFrom(*file_, lines).arg(u"NonConvertedpekova"_s));
    if (view_.currency && view_.currency != own.currency)
        convertLines(lines, own.currency, step);
    file_->exec(joinedFrom(*file_, lines).arg(u"pekova"_s));
    copyLists(account);
}

void MergedFile::copyLists(size_t account)
{
    if (account == lists_.kindsSource)
        replaceRows(*file_, u"category"_s);
    if (account == 0 && lists_.areTypesIdentical) {
        replaceRows(*file_, u"types"_s);
        replaceRows(*file_, u"typesCategories"_s);
    }
}

void MergedFile::update(PeriodType ratePeriod, const Step& step)
{
    const Trace trace("updateMergedBanksData");
    step();
    // The kinds and types are read from the files again; the lines stay those that the page was computed from.
    std::vector<std::unique_ptr<OpenFile>> files;
    std::vector<Classification> lists;
    for (const MergedAccount& account : merged_.accounts) {
        files.push_back(OpenFile::open(account.path, services_.prompts, {}));
        if (!files.back())
            throw Failure(fileInUseMessage(account.path));
        lists.push_back(Classification::load(files.back()->file()));
    }
    lists_ = GroupLists::compare(lists);
    {
        Savepoint lines(*file_);
        for (const QString& table : {u"category"_s, u"types"_s, u"typesCategories"_s})
            file_->exec(u"DELETE FROM main."_s + table);
        ratePeriod_ = ratePeriod;
        if (view_.currency) {
            createLike(*file_, u"pekova"_s, u"pekova"_s);
            for (size_t account = 0; account < merged_.accounts.size(); ++account)
                convertAgain(account, step);
        }
        lines.commit();
    }
    for (size_t account = 0; account < files.size(); ++account) {
        if (account == lists_.kindsSource || (account == 0 && lists_.areTypesIdentical))
            changeWithSource(*file_, files[account]->file().path(), [&] { copyLists(account); });
    }
}

void MergedFile::convertAgain(size_t account, const Step& step)
{
    step();
    const QString lines = u"pekova%1"_s.arg(account);
    // Each line of the file's own table takes the amounts that were read at its place among them.
    file_->exec(u"UPDATE main.%1 AS line SET [in] = read.[in], out = read.out, RealTzefi = read.RealTzefi "
                u"FROM (SELECT row_number() OVER (ORDER BY id) AS n, [in], out, RealTzefi "
                u"FROM main.NonConvertedpekova WHERE zee = ?) AS read, "
                u"(SELECT row_number() OVER (ORDER BY id) AS n, id FROM main.%1) AS place "
                u"WHERE read.n = place.n AND line.id = place.id"_s.arg(lines),
                QString::number(account));
    if (const Currency own = merged_.accounts[account].currency; view_.currency != own)
        convertLines(lines, own, step);
    file_->exec(joinedFrom(*file_, lines).arg(u"pekova"_s));
}

void MergedFile::convertLines(const QString& table, Currency from, const Step& step)
{
    std::vector<std::pair<qint64, double>> rates;
    for (Statement row = file_->prepare(u"SELECT id, [date] FROM main."_s + table); row.next();) {
        if (const OptionalDate date = row.date(1))
            rates.emplace_back(row.integer(0),
                               merged_.rates.convert(1, from, view_.currency, periodEndDate(*date, ratePeriod_)));
    }
    Statement update = file_->prepare(
        u"UPDATE main.%1 SET [in] = amountOf([in]) * ?, out = amountOf(out) * ?, RealTzefi = amountOf(RealTzefi) * ? WHERE id = ?"_s
            .arg(table));
    for (const auto& [id, rate] : rates) {
        update.bind(rate, rate, rate, id).run();
        step();
    }
}

void MergedFile::saveAsDataFile(const QString& path) const
{
    const Trace trace("PrepearMergedRegular");
    if (view_.currency) {
        // Each file without credit periods is told of, though its default credit still counts in every stretch.
        for (const MergedAccount& account : merged_.accounts) {
            if (account.credit.periods.empty())
                services_.prompts.show({.text = u"No Records Found"_s, .icon = Message::Icon::None, .title = u" "_s});
        }
    }
    const CreditLines credit = combineMergedCredits(merged_, services_.clock.today());
    const ScratchFile draft(QFileInfo(path).path());
    {
        DataFile saved(draft.path(), DataFile::Access::ReadWrite);
        initialiseDataFile(saved);
        createLike(saved, u"pekova"_s, u"pekova"_s);
        changeWithSource(saved, file_->path(), [&] {
            for (const QString& table : {u"pekova"_s, u"category"_s, u"types"_s, u"typesCategories"_s})
                replaceRows(saved, table);
            renumberReferences(saved);
            for (const CreditPeriod& period : credit.periods)
                saved.exec(u"INSERT INTO main.credits (credit, startDate, endDate) VALUES (?, ?, ?)"_s, period.credit,
                           period.startDate, period.endDate);
            saved.exec(u"UPDATE main.defaults SET Credit = ?, Currency = ?"_s, credit.mainCredit,
                       currencyName(currencyOfSaved(merged_)));
        });
    }
    moveOver(draft.path(), path);
}

QString MergedFile::saveLastingCopy(const QString& ending) const
{
    const ScratchFile draft(folders::runtime());
    file_->copyTo(draft.path());
    const QString path = folders::runtime() + u'/' + fittedFileName(mergedTitles(merged_), ending);
    moveOver(draft.path(), path);
    return path;
}

} // namespace pekova
