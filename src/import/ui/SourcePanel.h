#pragma once

#include "core/Services.h"
#include "import/DefinitionStore.h"

#include <QWidget>

#include <functional>

class QLineEdit;

namespace pekova {

/// A source's folder and conversion jobs. Each is stored as soon as it is chosen.
class SourcePanel : public QWidget {
public:
    /// An emptied folder box is let be while the source has no definitions.
    SourcePanel(Services services, DataFile& file, int appTypeNum, std::function<bool()> hasDefinitions);

    const SourceSettings& settings() const { return settings_; }

private:
    void folderTyped();
    void setFolder(const QString& folder);
    void selectJobs();

    Services services_;
    DataFile& file_;
    const int appTypeNum_;
    const std::function<bool()> hasDefinitions_;
    SourceSettings settings_;
    QLineEdit* folder_;
    QLineEdit* runList_;
};

} // namespace pekova
