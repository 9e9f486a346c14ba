#include "import/References.h"

#include "core/Amounts.h"
#include "import/IgnoredRows.h"
#include "ledger/Budget.h"
#include "platform/Trace.h"

#include <QSet>

namespace pekova {
namespace {

/// Keys and details are compared as stored, without regard to case: staged keys have lost their blanks already, and
/// a key that the user gave blanks in the ledger is another one.
QString referenceOf(const ImportDefinition& definition, const Line& line)
{
    return (definition.fldUniqueId ? line.uniqueId : line.confirm).toCaseFolded();
}

QString identityOf(const ImportDefinition& definition, const Line& line)
{
    const QString reference = referenceOf(definition, line);
    return definition.cardType == CardType::Suppliers ? reference + u'\n' + line.detail.toCaseFolded() : reference;
}

bool hasReference(const ImportDefinition& definition, const Line& line)
{
    const QString reference = referenceOf(definition, line);
    return !reference.isEmpty() && reference != u"0" && reference != u" ";
}

/// A row without a reference is known by its contents, or ignoring one such row would drop them all.
QString ignoredIdentityOf(const ImportDefinition& definition, const Line& line)
{
    if (hasReference(definition, line))
        return identityOf(definition, line);
    return u"\n%1\n%2\n"_s.arg(formatDate(line.date)).arg(toAgorot(line.in - line.out)) + comparable(line.detail);
}

void dropIgnored(const DataFile& file, StagedLines& staged)
{
    const ImportDefinition& definition = staged.definition;
    QSet<QString> ignored;
    for (const IgnoredRow& row : readIgnoredRows(file)) {
        if (row.line.appTypeNum == definition.appTypeNum &&
            (definition.cardType == CardType::Suppliers || row.line.fileNum == definition.fileNum))
            ignored.insert(ignoredIdentityOf(definition, row.line));
    }
    if (!ignored.isEmpty())
        std::erase_if(staged.lines,
                      [&](const Line& line) { return ignored.contains(ignoredIdentityOf(definition, line)); });
}

Line withEditsOf(const Line& earlier, const Line& fresh, const ImportDefinition& definition)
{
    Line line = earlier;
    line.confirm = fresh.confirm;
    line.uniqueId = fresh.uniqueId;
    if (definition.indNewDate || definition.indNewAmount)
        line.modifDate = fresh.modifDate;
    if (definition.indNewDate)
        line.date = fresh.date;
    if (definition.indNewAmount) {
        line.in = fresh.in;
        line.out = fresh.out;
        line.inAsStored = fresh.inAsStored;
        line.outAsStored = fresh.outAsStored;
    }
    // An expense that became an income fits neither its old kind nor its old budget.
    if (sideOfAmount(line) != sideOfAmount(earlier)) {
        line.kind = fresh.kind;
        line.typeNum = fresh.typeNum;
        line.linkTzefiId = 0;
    }
    return line;
}

} // namespace

bool hasRepeatedReferences(const StagedLines& staged)
{
    QSet<QString> references;
    references.reserve(std::ssize(staged.lines));
    for (const Line& line : staged.lines)
        references.insert(referenceOf(staged.definition, line));
    return references.size() != std::ssize(staged.lines);
}

void checkReferences(const DataFile& file, StagedLines& staged, const std::vector<Line>& earlier,
                     const std::function<void(const QString&)>& showStatus)
{
    const Trace trace("Reference_Check");
    const ImportDefinition& definition = staged.definition;
    dropIgnored(file, staged);

    QHash<QString, const Line*> known;
    known.reserve(std::ssize(earlier));
    for (const Line& line : earlier) {
        if (line.relate == Line::imported && hasReference(definition, line))
            known.insert(identityOf(definition, line), &line);
    }
    const auto matches = [&](const Line& line) { return known.contains(identityOf(definition, line)); };
    if (std::ranges::none_of(staged.lines, matches))
        return;
    if (showStatus)
        showStatus(u"...מעדכן שורות"_s);
    for (Line& line : staged.lines) {
        if (const Line* match = known.value(identityOf(definition, line)))
            line = withEditsOf(*match, line, definition);
    }
    if (showStatus)
        showStatus(u"עדכון הסתיים"_s);
}

} // namespace pekova
