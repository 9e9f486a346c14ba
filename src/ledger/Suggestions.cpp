#include "ledger/Suggestions.h"

#include "core/DataFile.h"
#include "ledger/LedgerSession.h"

namespace pekova {

namespace {

constexpr int shortestTyped = 2;

} // namespace

bool Suggestions::areOffered() const
{
    return isFreeTextColumn(column_) && session_->services().settings.flag(u"misc"_s, u"autoComplete"_s, true);
}

QStringList Suggestions::operator()(const QString& typed)
{
    if (typed.size() < shortestTyped)
        return {};
    if (!texts_) {
        texts_.emplace();
        // Suggestions are a help: a file that cannot give them leaves the editor without a list, and says nothing.
        failureOf([this] { texts_ = readTexts(); });
    }
    QStringList matches;
    const bool anywhere = session_->policy().suggestsAnywhereInText;
    std::ranges::copy_if(*texts_, std::back_inserter(matches),
                         [&](const QString& text) { return anywhere ? text.contains(typed) : text.startsWith(typed); });
    return matches;
}

QStringList Suggestions::readTexts() const
{
    const QString field = column_ == LedgerColumn::Confirm   ? u"confirm"_s
                          : column_ == LedgerColumn::Details ? u"detail"_s
                                                             : u"comment"_s;
    // Texts found anywhere in a value come in the order in which the file first used them; those that begin with what
    // was typed come in the order of the alphabet. Texts that differ only in the case of their letters are one, as the
    // file first wrote it.
    const QString order = session_->policy().suggestsAnywhereInText ? u"2"_s : u"1"_s;
    Statement rows = session_->file().prepare(
        u"SELECT trim(%1), min(rowid) FROM pekova GROUP BY trim(%1) COLLATE NOCASE ORDER BY %2"_s.arg(field, order));
    QStringList texts;
    while (rows.next())
        texts.push_back(rows.text(0));
    return texts;
}

} // namespace pekova
