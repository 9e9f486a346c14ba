#pragma once

#include "banksync/LinkWriter.h"
#include "ledger/LinkMarks.h"

#include <map>

namespace pekova {

/// The marks and the links of both grids. It changes no file.
class RowLinks {
public:
    /// Drops all marks and links. The lines and the first bank rows given count as linked from the start.
    void reset(std::set<LineRef> reconciledLines = {}, int reconciledRows = 0);
    /// The same, but the links stay.
    void reconcile(std::set<LineRef> reconciledLines, int reconciledRows);

    LinkState stateOf(LineRef line) const;
    LinkState stateOfRow(int row) const;
    bool isLinked(LineRef line) const { return stateOf(line) >= LinkState::Linked; }
    bool isRowLinked(int row) const { return stateOfRow(row) >= LinkState::Linked; }
    /// What the ledger's grid shows.
    LinkMarks ledgerMarks() const;

    /// Both in the order of their marking.
    std::vector<LineRef> markedLines;
    std::vector<int> markedRows;

    const std::map<int, RowLink>& links() const { return links_; }
    /// The key of its link.
    std::optional<int> linkOf(LineRef line) const;
    std::optional<int> linkOfRow(int row) const;
    /// It is highlighted, and all marks go.
    void add(RowLink link);
    void remove(int key);
    /// Each line of the map took the place of the one before it.
    void replace(const std::map<LineRef, LineRef>& replaced);
    /// False when that changes nothing.
    bool highlight(std::optional<int> key) { return std::exchange(highlighted_, key) != key; }

private:
    LinkState stateOfLink(int key) const { return key == highlighted_ ? LinkState::Highlighted : LinkState::Linked; }

    std::shared_ptr<const std::set<LineRef>> reconciledLines_;
    int reconciledRows_ = 0;
    std::map<int, RowLink> links_;
    std::map<LineRef, int> lineKeys_;
    std::map<int, int> rowKeys_;
    int lastKey_ = 0;
    std::optional<int> highlighted_;
};

} // namespace pekova
