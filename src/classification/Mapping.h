#pragma once

#include "classification/Classification.h"

#include <map>
#include <set>

namespace pekova {

/// Why lines need other lists: they go to another file, or their own file's lists are replaced.
enum class MappingMode { MoveOrCopy, Synchronisation };

/// A kind in use that the target lists lack.
struct KindMatch {
    KindRecord local;
    std::optional<Kind> target;
};

/// A type in use that the target lists lack, or number differently.
struct TypeMatch {
    TypeCategory localCategory;
    TypeRecord local;
    std::optional<int> targetCategory;
    std::optional<int> targetType;
};

/// What to do about a file whose lists differ from the default lists to which it is bound.
enum class SyncChoice { CopyToFile = 1, DoNothing = 2, CopyToTemplate = 3 };

/// The windows that the rules of this folder open.
class ClassificationDialogs {
public:
    virtual ~ClassificationDialogs() = default;

    /// Each lets the user give every match its target. False when the user cancelled.
    virtual bool matchKinds(MappingMode mode, std::vector<KindMatch>& matches, const Classification& target) = 0;
    virtual bool matchTypes(MappingMode mode, std::vector<TypeMatch>& matches, const Classification& target) = 0;
    virtual SyncChoice askSyncChoice() = 0;
};

/// The kinds and types that some lines carry.
struct UsedClassification {
    std::set<Kind> kinds;
    std::set<int> types;
};

/// What becomes of kinds and types under other lists. Those that it does not name stay as they are.
struct Mapping {
    std::map<Kind, Kind> kinds;
    std::map<int, int> types;

    bool replacesAny() const { return !kinds.empty() || !types.empty(); }
    Kind kindFor(Kind kind) const;
    int typeFor(int typeNum) const;
};

/// The first target category of that name whose number begins with the local category's first digit.
std::optional<int> targetCategoryNamed(const QString& name, int localCategory, const Classification& target);

/// Matches kinds by their code and types by their names, and asks the user about the rest. It writes nothing. Empty
/// when the user cancelled, and has been told that nothing changes. A target without categories or types is an error
/// that the user is told of, except from a merged view.
std::optional<Mapping> askMapping(MappingMode mode, const UsedClassification& used, const Classification& local,
                                  const Classification& target, ClassificationDialogs& dialogs, Prompts& prompts,
                                  bool isMergedView = false);

} // namespace pekova
