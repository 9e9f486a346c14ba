#pragma once

#include "converter/Configuration.h"
#include "converter/OdbcSources.h"
#include "widgets/Dialog.h"

class QListWidget;

namespace pekova {

/// Backs up one of the computer's ODBC data sources, or restores all that were backed up.
class OdbcDialog : public Dialog {
public:
    OdbcDialog(Services services, QWidget* parent);

private:
    void backUp();
    void restore();

    Prompts& prompts_;
    SharedFile backup_;
    std::vector<OdbcSource> sources_;
    QListWidget* list_;
};

/// Asks about each backed-up source that the computer lacks. An unattended run cannot do without one: there the first
/// that is not restored ends the asking, and gives false.
bool offerMissingOdbcSources(const Settings& settings, bool isUnattended);

} // namespace pekova
