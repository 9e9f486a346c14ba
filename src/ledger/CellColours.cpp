#include "ledger/CellColours.h"

#include "ledger/CellText.h"

namespace pekova {

namespace {

constexpr QColor black{0, 0, 0};
constexpr QColor white{255, 255, 255};
constexpr QColor red{255, 0, 0};
constexpr QColor converted{255, 128, 255};
constexpr QColor pendingLineMark{244, 208, 230};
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

bool isPlain(const CellColours& colours)
{
    return colours.text == black && (colours.background == white || colours.background == stripeColour);
}

/// Marked, converted, or marked for linking.
std::optional<QColor> stateBackground(const LedgerSession& session, const Line& line, int row)
{
    if (session.rows().isMarked(row))
        return markedRowColour;
    if (line.isConverted)
        return converted;
    const LinkState state = session.linkMarks().stateOf(line);
    return state == LinkState::None ? std::nullopt : std::optional(linkColour(state));
}

QColor balanceColour(const LedgerSession& session, const Line& line, int row)
{
    const double balance = session.rows().balanceAt(row);
    const QDate date = line.date.value_or(QDate());
    if (session.policy().isMergedFull) {
        const MergedAccounts& merged = session.ledger().merged;
        return QColor(balanceRgb(session.policy().measuresByAverageCredit
                                     ? balanceZone(balance, merged.averageCredit(date))
                                     : merged.zoneOfTotal(balance, date)));
    }
    return session.policy().isMerged ? black : QColor(gridBalanceRgb(session.ledger().credit.zoneOf(balance, date)));
}

bool isDuplicate(const LedgerSession& session, Cell cell)
{
    if (cell.column != session.duplicatesColumn())
        return false;
    const QString text = cellText(session, cell);
    return !text.trimmed().isEmpty() && (text == cellText(session, {cell.row - 1, cell.column}) ||
                                         text == cellText(session, {cell.row + 1, cell.column}));
}

/// What the cells of a line's row share.
struct RowLook {
    const Line& line;
    int row;
    int stripe;
    std::optional<QColor> special;
    CellColours byRules;
};

int stripeOf(const LedgerSession& session, int row)
{
    // During a reconciliation every line read has its stripe, in the order read, even while it is out of sight; so
    // two rows around a hidden linked line may share one.
    const auto& rows = session.rows();
    return session.policy().isReconciling ? (rows.indexAt(row).value_or(0) + 1) % 2 : rows.lineNumber(row) % 2;
}

RowLook lookOf(const LedgerSession& session, const Line& line, int row, ColourTarget target)
{
    const int stripe = stripeOf(session, row);
    const CellColours byRules = ruleColours(session, line, stripe);
    // On the screen a line that was just typed shows the colours of a new line until it is painted in colours of its
    // own.
    auto special = stateBackground(session, line, row);
    if (!special && target == ColourTarget::Grid && session.showsNewLineColours(row))
        special = newLineColour;
    return {line, row, stripe, special, byRules};
}

CellColours totalColours(const LedgerSession& session, int row)
{
    const TotalRow* total = session.rows().totalAt(row);
    return {black, total && total->isGrandTotal ? grandTotalRow : subTotalColour};
}

CellColours colouredCell(const LedgerSession& session, const RowLook& look, LedgerColumn column)
{
    const Line& line = look.line;
    if (isDuplicate(session, {look.row, column}))
        return {white, red};
    // A new line is green up to its balance, which keeps only the colour of its zone.
    if (column == LedgerColumn::Balance)
        return {balanceColour(session, line, look.row),
                look.special == newLineColour ? newLineColour : balanceStripes[look.stripe]};
    if (column == LedgerColumn::Link) {
        // In a budget's details the mark reads on white in the text colour of the line's rules, whatever colour its
        // memo names: the row's painting writes it over the colour that the fill gave it.
        if (session.policy().isBudgetDetails)
            return {look.byRules.text, white};
        // A new line has a mark cell of its own colour beside its green cells.
        return {black,
                look.special == newLineColour ? pendingLineMark : look.special.value_or(linkColour(LinkState::None))};
    }

    // Until it is painted in colours of its own, a new line is written in black.
    CellColours colours = look.special == newLineColour ? CellColours{black, newLineColour} : look.byRules;
    if (line.isBudget && isAmountColumn(column))
        colours.text = budgetAmountColour;
    if (column == LedgerColumn::Kind && (line.relate == Line::imported || line.relate == Line::reducedByImports))
        colours.background = notedColour;
    if (line.ref == session.linkMarks().balancingLine)
        colours.background = notedColour;
    else if (look.special)
        colours.background = *look.special;
    return colours;
}

} // namespace

CellColours cellColours(const LedgerSession& session, Cell cell, ColourTarget target)
{
    const Line* line = session.rows().lineAt(cell.row);
    return line ? colouredCell(session, lookOf(session, *line, cell.row, target), cell.column)
                : totalColours(session, cell.row);
}

RowColours rowColours(const LedgerSession& session, int row, ColourTarget target)
{
    RowColours colours;
    const Line* line = session.rows().lineAt(row);
    if (!line) {
        colours.fill(totalColours(session, row));
        return colours;
    }
    const RowLook look = lookOf(session, *line, row, target);
    for (int index = 0; index < ledgerColumnCount; ++index)
        colours[index] = colouredCell(session, look, LedgerColumn(index));
    return colours;
}

bool hasPlainColours(const LedgerSession& session, int row)
{
    const Line* line = session.rows().lineAt(row);
    return line && isPlain(ruleColours(session, *line, stripeOf(session, row))) &&
           !stateBackground(session, *line, row);
}

QColor linkColour(LinkState state)
{
    if (state == LinkState::Highlighted)
        return {110, 255, 110};
    return state == LinkState::Linked ? QColor(220, 255, 220) : QColor(244, 208, 230);
}

} // namespace pekova
