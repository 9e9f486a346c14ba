#pragma once

#include "widgets/Dialog.h"

#include <optional>

class QListWidget;

namespace pekova {

/// Chooses the printer to which a print goes.
class PrintDialog : public Dialog {
    Q_OBJECT

public:
    /// Lists every printer, the current one marked and chosen. Empty when there was none to choose, nothing on Cancel.
    static std::optional<QString> choose(QWidget* parent, const QStringList& printers, const QString& current);

private:
    PrintDialog(QWidget* parent, const QStringList& printers, const QString& current);

    QString chosen() const;

    QListWidget* list_;
};

} // namespace pekova
