#include "banksync/RowLinks.h"

#include <algorithm>

namespace pekova {

namespace {

template <typename Member>
std::optional<int> keyOf(const std::map<Member, int>& keys, Member member)
{
    const auto found = keys.find(member);
    return found == keys.end() ? std::nullopt : std::optional(found->second);
}

} // namespace

void RowLinks::reset(std::set<LineRef> reconciledLines, int reconciledRows)
{
    *this = {};
    reconciledLines_ = std::make_shared<const std::set<LineRef>>(std::move(reconciledLines));
    reconciledRows_ = reconciledRows;
}

void RowLinks::reconcile(std::set<LineRef> reconciledLines, int reconciledRows)
{
    markedLines.clear();
    markedRows.clear();
    reconciledLines_ = std::make_shared<const std::set<LineRef>>(std::move(reconciledLines));
    reconciledRows_ = reconciledRows;
}

std::optional<int> RowLinks::linkOf(LineRef line) const
{
    return keyOf(lineKeys_, line);
}

std::optional<int> RowLinks::linkOfRow(int row) const
{
    return keyOf(rowKeys_, row);
}

LinkState RowLinks::stateOf(LineRef line) const
{
    if (const auto key = linkOf(line))
        return stateOfLink(*key);
    if (reconciledLines_ && reconciledLines_->contains(line))
        return LinkState::Linked;
    return std::ranges::count(markedLines, line) > 0 ? LinkState::Marked : LinkState::None;
}

LinkState RowLinks::stateOfRow(int row) const
{
    if (const auto key = linkOfRow(row))
        return stateOfLink(*key);
    if (row < reconciledRows_)
        return LinkState::Linked;
    return std::ranges::count(markedRows, row) > 0 ? LinkState::Marked : LinkState::None;
}

LinkMarks RowLinks::ledgerMarks() const
{
    LinkMarks marks{.reconciled = reconciledLines_};
    for (const auto& [line, key] : lineKeys_)
        marks.states[line] = stateOfLink(key);
    for (const LineRef line : markedLines)
        marks.states[line] = LinkState::Marked;
    return marks;
}

void RowLinks::add(RowLink link)
{
    highlighted_ = ++lastKey_;
    for (const LineRef line : link.lines)
        lineKeys_[line] = lastKey_;
    for (const int row : link.bankRows)
        rowKeys_[row] = lastKey_;
    links_[lastKey_] = std::move(link);
    markedLines.clear();
    markedRows.clear();
}

void RowLinks::remove(int key)
{
    const auto isOfLink = [key](const auto& entry) { return entry.second == key; };
    std::erase_if(lineKeys_, isOfLink);
    std::erase_if(rowKeys_, isOfLink);
    links_.erase(key);
}

void RowLinks::replace(const std::map<LineRef, LineRef>& replaced)
{
    const auto now = [&](LineRef line) {
        const auto found = replaced.find(line);
        return found == replaced.end() ? line : found->second;
    };
    for (auto& [key, link] : links_)
        std::ranges::transform(link.lines, link.lines.begin(), now);
    std::map<LineRef, int> keys;
    for (const auto& [line, key] : lineKeys_)
        keys[now(line)] = key;
    lineKeys_ = std::move(keys);
    std::ranges::transform(markedLines, markedLines.begin(), now);
}

} // namespace pekova
