#include "ledger/CellColours.h"

#include "ledger/CellText.h"

namespace pekova {

namespace {

constexpr QColor black{0, 0, 0};
constexpr QColor white{255, 255, 255};
constexpr QColor red{255, 0, 0};
constexpr QColor converted{255, 128, 255};
constexpr QColor pendingLine{147, 253, 210};
constexpr QColor grandTotalRow{110, 110, 255};
constexpr std::array stripes{white, stripeColour};
constexpr std::array balanceStripes{notedColour, balanceStripeColour};

/// Where a rule has no opinion, the next one decides.
struct Opinion {
    std::optional<QColor> text;
    std::optional<QColor> background;
};

template <typename Entry>
Opinion coloursOf(const Entry* entry)
{
    return entry ? Opinion{fromStoredColour(entry->foreColor), fromStoredColour(entry->backColor)} : Opinion{};
}

Opinion opinionOf(ColoringRule rule, const LedgerSession& session, const Line& line, int stripe)
{
    switch (rule) {
    case ColoringRule::OwnColours:
        return {fromStoredColour(line.ownForeColor), fromStoredColour(line.ownBackColor)};
    case ColoringRule::ByKind:
        return line.kind ? coloursOf(session.classification().findKind(*line.kind)) : Opinion{};
    case ColoringRule::ByType:
        return coloursOf(session.classification().findType(line.typeNum));
    case ColoringRule::Alternating:
        return {{}, stripes[stripe]};
    case ColoringRule::Special:
        break;
    }
    return {};
}

CellColours ruleColours(const LedgerSession& session, const Line& line, int stripe)
{
    if (session.policy().isReconciling)
        return {black, white};
    Opinion first;
    for (const ColoringRule rule : session.coloringRules()) {
        const Opinion opinion = opinionOf(rule, session, line, stripe);
        first = {first.text ? first.text : opinion.text, first.background ? first.background : opinion.background};
    }
    return {first.text.value_or(black), first.background.value_or(white)};
}

std::optional<QColor> specialBackground(const LedgerSession& session, const Line& line, int row)
{
    if (session.rows().isMarked(row))
        return markedRowColour;
    if (row == session.pendingRow())
        return pendingLine;
    if (line.isConverted)
        return converted;
    const LinkState state = session.linkMarks().stateOf(line);
    return state == LinkState::None ? std::nullopt : std::optional(linkColour(state));
}

QColor balanceColour(const LedgerSession& session, const Line& line, int row)
{
    const double balance = session.rows().balanceAt(row);
    const QDate date = line.date.value_or(QDate());
    if (session.policy().isMergedFull)
        return QColor(balanceRgb(session.ledger().merged.zoneOfTotal(balance, date)));
    return session.policy().isMerged ? black : QColor(gridBalanceRgb(session.ledger().credit.zoneOf(balance, date)));
}

QColor memoColour(const QString& memo)
{
    if (memo == u"אדום"_s)
        return red;
    if (memo == u"סגול"_s)
        return {192, 0, 192};
    return memo == u"ירוק"_s ? QColor(0, 192, 0) : black;
}

bool isDuplicate(const LedgerSession& session, Cell cell)
{
    if (cell.column != session.duplicatesColumn())
        return false;
    const QString text = cellText(session, cell);
    return !text.trimmed().isEmpty() && (text == cellText(session, {cell.row - 1, cell.column}) ||
                                         text == cellText(session, {cell.row + 1, cell.column}));
}

} // namespace

CellColours cellColours(const LedgerSession& session, Cell cell)
{
    const Line* line = session.rows().lineAt(cell.row);
    if (!line) {
        const TotalRow* total = session.rows().totalAt(cell.row);
        return {black, total && total->isGrandTotal ? grandTotalRow : subTotalColour};
    }
    if (isDuplicate(session, cell))
        return {white, red};
    const int stripe = session.rows().lineNumber(cell.row) % 2;
    if (cell.column == LedgerColumn::Balance)
        return {balanceColour(session, *line, cell.row), balanceStripes[stripe]};
    const auto special = specialBackground(session, *line, cell.row);
    if (cell.column == LedgerColumn::Link) {
        return session.policy().isBudgetDetails ? CellColours{memoColour(line->memo), white}
                                                : CellColours{black, special.value_or(linkColour(LinkState::None))};
    }

    CellColours colours = ruleColours(session, *line, stripe);
    if (line->isBudget && isAmountColumn(cell.column))
        colours.text = budgetAmountColour;
    if (cell.column == LedgerColumn::Kind && (line->relate == Line::imported || line->relate == Line::reducedByImports))
        colours.background = notedColour;
    colours.background =
        line->ref == session.linkMarks().balancingLine ? notedColour : special.value_or(colours.background);
    return colours;
}

QColor linkColour(LinkState state)
{
    if (state == LinkState::Highlighted)
        return {110, 255, 110};
    return state == LinkState::Linked ? QColor(220, 255, 220) : QColor(244, 208, 230);
}

} // namespace pekova
