#pragma once

#include <cstddef>
#include <vector>

namespace pekova {

struct Classification;
class Prompts;
struct OpenGroup;

/// Whose kinds and types stand for a whole group.
struct GroupLists {
    enum class Kinds { Same, OfOtherLengths, OfOtherNames };

    Kinds kinds = Kinds::Same;
    /// The first of the files with the most kinds.
    size_t kindsSource = 0;
    /// Without this the group has no types.
    bool areTypesIdentical = true;

    static GroupLists compare(const OpenGroup& group);
    /// The lists of the files in their order.
    static GroupLists compare(const std::vector<Classification>& lists);
    void tellDifferences(Prompts& prompts) const;
};

} // namespace pekova
