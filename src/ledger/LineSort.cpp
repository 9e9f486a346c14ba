#include "ledger/LineSort.h"

#include "core/Amounts.h"
#include "ledger/CellText.h"
#include "ledger/LedgerSession.h"

#include <QHash>

namespace pekova {

namespace {

class IndexSorter {
public:
    IndexSorter(const std::vector<Line>& lines, std::vector<int>& indexes, bool isAscending)
        : lines_(lines), indexes_(indexes), isAscending_(isAscending)
    {}

    template <typename KeyOf>
    void byKey(KeyOf keyOf)
    {
        std::vector<std::pair<std::remove_cvref_t<std::invoke_result_t<KeyOf, const Line&>>, int>> keyed;
        keyed.reserve(indexes_.size());
        for (const int index : indexes_)
            keyed.emplace_back(std::invoke(keyOf, lines_[index]), index);
        std::ranges::stable_sort(keyed, [this](const auto& a, const auto& b) {
            return isAscending_ ? a.first < b.first : b.first < a.first;
        });
        std::ranges::transform(keyed, indexes_.begin(), [](const auto& each) { return each.second; });
    }

    void byText(QString Line::*field)
    {
        byKey([field](const Line& line) { return QStringView(line.*field); });
    }

    /// As numbers while every shown reference is one or is blank, and otherwise as texts.
    void byReference()
    {
        const bool areNumbers = std::ranges::all_of(indexes_, [this](int index) {
            const QStringView reference = QStringView(lines_[index].confirm).trimmed();
            return reference.isEmpty() || parseAmount(reference);
        });
        if (areNumbers)
            byKey([](const Line& line) { return parseAmount(line.confirm); });
        else
            byText(&Line::confirm);
    }

private:
    const std::vector<Line>& lines_;
    std::vector<int>& indexes_;
    bool isAscending_;
};

} // namespace

void sortIndexes(const LedgerSession& session, std::vector<int>& indexes, SortOrder order)
{
    IndexSorter sort(session.rows().lines(), indexes, order.isAscending);
    QHash<int, QString> typeTexts;
    switch (order.column) {
    case LedgerColumn::Kind:
        return sort.byKey(&Line::kind);
    case LedgerColumn::Weekday:
        return sort.byKey([](const Line& line) { return line.date ? getHebrewWeekdayLetter(*line.date) : QChar(); });
    case LedgerColumn::Confirm:
        return sort.byReference();
    case LedgerColumn::Details:
        return sort.byText(&Line::detail);
    case LedgerColumn::Comment:
        return sort.byText(&Line::comment);
    case LedgerColumn::In:
        return sort.byKey(&Line::in);
    case LedgerColumn::Out:
        return sort.byKey(&Line::out);
    case LedgerColumn::Type:
        return sort.byKey([&](const Line& line) {
            if (!typeTexts.contains(line.typeNum))
                typeTexts.insert(line.typeNum, lineText(session, line, LedgerColumn::Type));
            return typeTexts.value(line.typeNum);
        });
    default:
        return sort.byKey([&](const Line& line) { return dateIn(line, order.column); });
    }
}

} // namespace pekova
