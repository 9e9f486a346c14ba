#include "reports/groups/OpenGroup.h"

#include "core/FileDefaults.h"
#include "core/Maintenance.h"
#include "core/Texts.h"
#include "platform/Failure.h"
#include "platform/Trace.h"

namespace pekova {
namespace {

const QString inUse = u"נמצא בשימוש ולא יכלל בדוח זה, יש לסגור את הקובץ ולוודא שהוא פתוח לקריאה וכתיבה"_s;
const QString newer =
    u"נוצר בגרסא מעודכנת יותר של התוכנה ולא יכלל בדוח זה, יש לבצע עדכון גרסא על מנת להשתמש בקובץ זה."_s;

/// A file that is read through an upgraded copy of its own is of an older schema, or a Jet file.
bool isPrivateCopy(const OpenFile& opened)
{
    return opened.file().path() != opened.path();
}

/// Gives the reason when the file is left out. A file of an older schema is upgraded in place, under its lock for as
/// long as the group is open; one that cannot be written is in use. Other files are only read, and take no lock. A file
/// of the older extension would be renamed by its upgrade and lost to its group, so it stays read through its copy.
std::optional<QString> include(OpenGroup& group, const GroupFile& member, Prompts& prompts)
{
    try {
        auto opened = OpenFile::open(member.path, prompts, {.acceptsNewer = true});
        if (getFileVersionNum(opened->file()) > currentSchemaVersion)
            return newer;
        if (isPrivateCopy(*opened) && member.path.endsWith(u".qdlx"_s, Qt::CaseInsensitive)) {
            opened.reset();
            opened = OpenFile::open(member.path, prompts, {.mode = OpenFile::Mode::WriteIfFree});
            if (isPrivateCopy(*opened))
                return inUse;
        }
        const DataFile& file = opened->file();
        writeLog(Trace::currentProcedure(), u"Read Credits from table Credits"_s);
        group.merged.accounts.push_back(
            {member.path, getFileTitle(member.path), member.factor,
             getCurrencyIndex(fileDefault<QString>(file, u"Currency"_s).value_or(QString())), CreditLines::load(file)});
        group.files.push_back(std::move(opened));
        return {};
    } catch (const FileInUse&) {
        return inUse;
    } catch (const Failure& failure) {
        return u"לא יכלל בדוח זה.\n\n"_s + failure.message();
    }
}

} // namespace

GroupView GroupView::of(const MergedAccounts& merged)
{
    GroupView view{.currency = merged.viewCurrency};
    for (const MergedAccount& account : merged.accounts)
        view.files.push_back({account.path, account.factor});
    return view;
}

OpenGroup OpenGroup::open(Services services, const GroupView& view)
{
    OpenGroup group;
    for (size_t position = 0; position < view.files.size(); ++position) {
        const GroupFile& member = view.files[position];
        if (const auto reason = include(group, member, services.prompts))
            services.prompts.warn(u"הקובץ: \n%1\n%2"_s.arg(getFileTitle(member.path), *reason));
        else
            group.positionsInGroup.push_back(position);
    }
    if (group.files.empty())
        throw NothingToShow(u"הדוח לא יוצג מכיוון שלא כללת בו אף בנק"_s);
    group.merged.viewCurrency = view.currency;
    if (view.currency)
        group.merged.rates = ExchangeRates::load(services.settings);
    return group;
}

QString accountNames(const MergedAccounts& merged, const QString& separator)
{
    QStringList names;
    for (const MergedAccount& account : merged.accounts)
        names << account.fileName;
    return names.join(separator);
}

QString mergedTitles(const MergedAccounts& merged)
{
    constexpr int longestTitles = 130;
    return accountNames(merged, u","_s).left(longestTitles);
}

} // namespace pekova
