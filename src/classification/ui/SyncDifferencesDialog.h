#pragma once

#include "classification/Mapping.h"
#include "widgets/Dialog.h"

class QButtonGroup;

namespace pekova {

/// Asks what to do about a file whose lists differ from the default ones.
class SyncDifferencesDialog : public Dialog {
public:
    /// Closing the window is the choice to do nothing.
    static SyncChoice ask(QWidget* parent);

private:
    explicit SyncDifferencesDialog(QWidget* parent);
    void addOption(SyncChoice choice, const QString& heading, const QString& description, const QString& advice = {});

    QButtonGroup* options_;
};

} // namespace pekova
