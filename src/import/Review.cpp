#include "import/Review.h"

#include "ledger/IgnoreAlways.h"

namespace pekova {

std::vector<ReviewRow> collectRowsForReview(std::vector<StagedLines>& staged, QDate resetDate)
{
    constexpr int unlimitedDays = 36500;
    std::vector<ReviewRow> rows;
    for (StagedLines& each : staged) {
        const ImportDefinition& definition = each.definition;
        if (!definition.hasPartners())
            continue;
        const QDate first = resetDate.addDays(-definition.paymentDays.value_or(unlimitedDays));
        for (Line& line : each.lines) {
            if (line.date >= first && line.date <= resetDate)
                rows.push_back({.line = &line, .definition = &definition, .date = *line.date});
        }
    }
    std::ranges::stable_sort(rows, {}, &ReviewRow::date);
    return rows;
}

void applyReview(DataFile& file, const std::vector<ReviewRow>& rows)
{
    for (const ReviewRow& row : rows) {
        if (row.ignored == ReviewRow::Ignored::No)
            row.line->date = row.date;
        else if (row.ignored == ReviewRow::Ignored::Always)
            // With its agorot, since a row without a reference is known again by its amount.
            addToIgnoreAlways(file, *row.line);
    }
}

} // namespace pekova
