#include "ledger/LinkMarks.h"

namespace pekova {

LinkState LinkMarks::stateOf(const Line& line) const
{
    const auto found = states.find(line.ref);
    if (found != states.end())
        return found->second;
    return reconciled && reconciled->contains(line.ref) ? LinkState::Linked : LinkState::None;
}

std::vector<LineRef> LinkMarks::linkedLines() const
{
    std::vector<LineRef> linked;
    for (const auto& [line, state] : states) {
        if (state >= LinkState::Linked)
            linked.push_back(line);
    }
    return linked;
}

MarkedForLinking sumsMarkedForLinking(const LedgerRows& rows, const LinkMarks& marks)
{
    MarkedForLinking marked;
    if (marks.states.empty())
        return marked;
    for (const Line& line : rows.lines()) {
        if (marks.stateOf(line) == LinkState::Marked) {
            ++marked.count;
            marked.sums.add(line.in, line.out);
        }
    }
    return marked;
}

} // namespace pekova
