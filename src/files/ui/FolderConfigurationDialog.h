#pragma once

#include "core/Services.h"
#include "widgets/Dialog.h"

class QLineEdit;

namespace pekova {

/// Sets the data folder and the backup folder.
class FolderConfigurationDialog : public Dialog {
public:
    FolderConfigurationDialog(QWidget* parent, Services services);

    /// The user closed it by asking for the conversion of an old file.
    bool convertRequested() const { return convertRequested_; }

    void accept() override;

private:
    QLineEdit* addFolder(QFormLayout* form, const QString& label, const QString& name, const QString& key);
    bool refuse(const QString& reason, QLineEdit* box);
    bool bothAreGiven();
    bool makeFolder(QLineEdit* box, const QString& missing);

    Services services_;
    QLineEdit* dataFolder_;
    QLineEdit* backupFolder_;
    bool convertRequested_ = false;
};

} // namespace pekova
