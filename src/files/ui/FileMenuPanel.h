#pragma once

#include "core/Services.h"
#include "files/FileMenu.h"
#include "widgets/PageView.h"

namespace pekova {

/// The menu under the main window's file tab. It lies over its parent's other children, takes the focus when it opens,
/// and hides when the focus leaves it, on Escape, on a click outside it, and on the commands that leave it. Its
/// `clicked` carries the command's id.
class FileMenuPanel : public PageView {
public:
    FileMenuPanel(Services services, QWidget* parent);

    /// Writes the menu afresh and shows it at the right edge of `area`, in the parent's coordinates.
    void open(FileMenuHost host, const QRect& area);
    /// What the file tab does. The first press on the tab after the menu hid itself only ends that, since it is the
    /// very press that took the menu away.
    void toggle(FileMenuHost host, const QRect& area);
    /// The main ledger got the focus: the next press on the tab opens the menu again.
    void forgetHiding() { justHidden_ = false; }
    /// Whether the id is one of the menu's commands or recent files; a click on any other leaves the menu shown.
    bool lists(const QString& id) const;

protected:
    bool eventFilter(QObject* target, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void hideItself();
    Services services_;
    bool justHidden_ = false;
    QStringList ids_;
};

} // namespace pekova
