#pragma once

#include "classification/AutoPairing.h"
#include "core/Services.h"

class QWidget;

namespace pekova {

/// What the three editors work on.
struct EditorContext {
    DataFile& file;
    Services services;
    /// Has the ledger read again. It is called whenever an editor has changed the file, also while it stays open.
    std::function<void()> refreshLedger;
};

// Each shows its editor until it is closed.

void editKinds(QWidget* parent, const EditorContext& context);
void editTypes(QWidget* parent, const EditorContext& context);
/// With a new rule, as AutoPairing::ruleFor starts it from a line, at the end of the list.
void editAutoPairs(QWidget* parent, const EditorContext& context, const std::optional<AutoPairRule>& newRule = {});

} // namespace pekova
