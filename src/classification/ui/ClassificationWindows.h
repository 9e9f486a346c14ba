#pragma once

#include "classification/Mapping.h"

class QWidget;

namespace pekova {

/// The mapping windows and the question about the default lists, shown over a window.
class ClassificationWindows : public ClassificationDialogs {
public:
    ClassificationWindows(QWidget* parent, Prompts& prompts) : parent_(parent), prompts_(prompts) {}

    bool matchKinds(MappingMode mode, std::vector<KindMatch>& matches, const Classification& target) override;
    bool matchTypes(MappingMode mode, std::vector<TypeMatch>& matches, const Classification& target) override;
    SyncChoice askSyncChoice() override;

private:
    QWidget* parent_;
    Prompts& prompts_;
};

} // namespace pekova
