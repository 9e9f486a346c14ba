#pragma once

#include "converter/ComputedColumn.h"

#include <QStringList>

#include <optional>

namespace pekova {

/// In the order of formatNames().
enum class SourceFormat { Excel, Csv, Unicode, TabLimited, Crtv, Rivhit, Hashavshevet, Eruit, CurrencyWorkbook };

/// The names that the job list shows and stores.
const QStringList& formatNames();
QString nameOf(SourceFormat format);
std::optional<SourceFormat> formatNamed(const QString& name);
bool isTextFormat(SourceFormat format);

/// One source file and the options of its conversion. Columns count from 1; 0 is none.
struct Job {
    /// The number by which run lists name the job.
    int id = 0;
    QString source;
    /// Kept as text, so that a name which this version does not know survives a save.
    QString format = nameOf(SourceFormat::Excel);
    /// Any column here asks for sub-totals.
    int detailsColumn = 0;
    int dateColumn = 0;
    int amountColumn = 0;
    bool reverseHebrew = false;
    /// How many columns are dropped: the first ones above zero, the last ones below it.
    int skip = 0;
    /// The skip as the user typed it ("02 ראשונים"), shown until the list is read again; empty: as the number says.
    QString typedSkip;
    bool titleRow = false;
    /// The output's name without extension; the source's own name when empty.
    QString targetName;
    /// The key of the report command that runs before the conversion; empty for none.
    QString command;
    ComputedColumns computed;
    /// The saved data of the source's linked tables is what the user wants.
    bool linkedTables = false;
    /// A line of the oldest form that ends at its source gives the job no number and leaves its target, command,
    /// formula and linked tables unset: they show and are stored empty rather than "0", until the user sets them.
    bool isBare = false;

    bool is(SourceFormat wanted) const { return formatNamed(format) == wanted; }
    int skipFirst() const { return std::max(skip, 0); }
    int skipLast() const { return std::max(-skip, 0); }
    /// The workbook that the job writes into the folder.
    QString targetPath(const QString& folder) const;
    /// The job number as the job list shows and stores it.
    QString idText() const;
    /// An option as the job list shows and stores it: "0" for an unset one, or nothing in a bare job.
    QString optionText(const QString& value) const;
    QString linkedTablesText() const { return optionText(linkedTables ? u"1"_s : QString()); }

    bool operator==(const Job&) const = default;
};

/// Throws Failure when a currency workbook has no date column.
void checkDateColumn(const Job& job);
/// Throws Failure when the target name has an extension or a character that file names may not have.
void checkTargetName(const Job& job);
/// Only the characters, by which a name could lead out of the target folder.
void checkTargetCharacters(const Job& job);

/// The folder with one separator at its end.
QString withSeparator(const QString& folder);

} // namespace pekova
