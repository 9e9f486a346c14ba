#pragma once

#include "classification/Kind.h"
#include "core/Dates.h"

#include <QVariant>

namespace pekova {

/// The tables that hold lines: pekova, pekovaH, pekova_summary_details and tempPekova.
enum class LineTable { Ledger, History, SummaryDetails, Temporary };

/// Names a stored line. A line that is not stored yet has the id 0.
struct LineRef {
    LineTable table = LineTable::Ledger;
    qint64 id = 0;

    auto operator<=>(const LineRef&) const = default;
};

/// The details of the line that stands for everything that was moved to history.
inline const QString historyBalanceDetail = u"העברה מפקובה היסטוריה"_s;
/// The memo of a line that has no colour mark.
inline const QString noColourMemo = u"ללא צבע"_s;
/// Stands before the colour mark of a line that was typed into a grid, until a window that writes reads it again.
inline const QString newLineMark = u"newline "_s;
/// Older files hold this day where a line has no original, reference or modification date. It is read
/// as no date, and stays in the file until that date is changed.
inline const QDate storedNoDate(2000, 1, 1);

/// One dated income or expense. Its amounts are as the window shows them, after any conversion.
struct Line {
    static constexpr int noType = -1;
    static constexpr int noColour = -1;
    /// The `summaryId` of a detail row that waits to become a line of its own.
    static constexpr int leftItsSummary = -1;
    /// The values of `relate`.
    static constexpr int notImported = 0;
    static constexpr int imported = -1;
    static constexpr int reducedByImports = 99;

    LineRef ref;
    /// Empty only while the line is being typed.
    std::optional<Kind> kind;
    OptionalDate date;
    OptionalDate origDate;
    OptionalDate refDate;
    OptionalDate modifDate;
    QString confirm;
    /// Stored as Null while it is a null text.
    QString uniqueId;
    QString detail;
    QString comment;
    QString memo;
    double in = 0;
    double out = 0;
    /// Where an amount is stored as no number (a text such as 1.234,50, or Null), what is stored. The amount counts as
    /// 0, and the file keeps it as it is until the user types one.
    std::optional<QVariant> inAsStored;
    std::optional<QVariant> outAsStored;
    int typeNum = noType;
    int relate = notImported;

    bool isBudget = false;
    bool isAutoSubtManual = false;
    /// What is left of a budget line; unlike its amount, it may be below zero.
    double realtzefi = 0;
    /// A budget line's own number, or 0.
    qint64 budgetId = 0;
    /// The budget that it was subtracted from: 0 for none, and -1 once that budget was deleted.
    qint64 linkTzefiId = 0;

    bool isSummary = false;
    /// A detail row of this summary line was subtracted from a budget.
    bool hasSubtractedDetails = false;
    /// Shared by a summary line and its detail rows.
    std::optional<qint64> summaryId;
    /// The constant transaction that made it.
    std::optional<qint64> clNum;
    /// The import definition that brought it; empty for a line that none did.
    std::optional<int> fileNum;
    std::optional<int> appTypeNum;
    /// With red in the low byte.
    int ownForeColor = noColour;
    int ownBackColor = noColour;

    /// In a merged view, the file that it came from.
    QString fileSource;
    /// Its amounts are not the stored ones.
    bool isConverted = false;

    bool operator==(const Line&) const = default;
};

} // namespace pekova
