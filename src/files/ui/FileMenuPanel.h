#pragma once

#include "core/Services.h"
#include "files/FileMenu.h"
#include "widgets/PageView.h"

#include <QDeadlineTimer>

namespace pekova {

/// The menu under the main window's file tab. It lies over its parent's other children, and hides on Escape, on a click
/// outside it, and on the commands that leave it. Its `clicked` carries the command's id.
class FileMenuPanel : public PageView {
public:
    FileMenuPanel(Services services, QWidget* parent);

    /// Writes the menu afresh and shows it at the right edge of `area`, in the parent's coordinates.
    void open(FileMenuHost host, const QRect& area);
    /// What the file tab does. A press on the tab that has just hidden the menu does not open it again.
    void toggle(FileMenuHost host, const QRect& area);
    /// Whether the id is one of the menu's commands or recent files; a click on any other leaves the menu shown.
    bool lists(const QString& id) const;

protected:
    bool eventFilter(QObject* target, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Services services_;
    QDeadlineTimer justClosed_{0};
    QStringList ids_;
};

} // namespace pekova
