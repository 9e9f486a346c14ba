#pragma once

#include "core/OpenFile.h"
#include "core/Services.h"
#include "drilldown/PopupQuery.h"
#include "ledger/LedgerRows.h"

class QWidget;

namespace pekova {

class LedgerSession;

/// Where a drill-down window works, and how it reaches whoever opened it.
struct PopupContext {
    Services services;
    /// The caller's own connection, so that the window works inside a transaction that is open on it.
    DataFile& file;
    /// The file as the user knows it.
    QString filePath;
    /// The caller's, in which the window opens.
    SortOrder sort;
    /// The window has read its lines again, and a report should do so too.
    std::function<void()> refreshed;
    /// Groups the imported detail rows into summary lines anew. It runs inside the transaction that confirms changed
    /// details of a budget or of an imported summary; a row that it leaves without a summary becomes a ledger line.
    std::function<void()> regroupSummaries;
    /// The window is its process's own, for a role started from the command line. It then opens as the main window
    /// would in that role.
    bool isProcessWindow = false;
    /// Only reads a file that another window writes, and may read it again to show what that one did.
    bool readsAnotherWindowsFile = false;
    /// The find dialog of the window behind: while it is open, Escape in an editor closes it, as it would one of the
    /// window's own, and the editor stays open.
    std::function<bool()> isFindBehindOpen;
    std::function<void()> closeFindBehind;
};

struct PopupResult {
    /// Closed with OK, on a file that can be written. Bad lines are also accepted when none is left to show.
    bool isAccepted = false;
    /// The file holds a change that was made in the window.
    bool dataChanged = false;
};

/// Shows the drill-down window until it is closed; a role without lines closes at once. Several may be open over each
/// other. It speaks to the user itself and does not throw.
PopupResult openPopup(QWidget* owner, const PopupContext& context, const PopupQuery& query);

/// Opens it from a window on the same file, in that window's order, and has its session read what was changed: at
/// once where the window shows the lines behind a sum, and otherwise when it has closed.
void openPopupOver(LedgerSession& caller, QWidget* owner, PopupContext context, const PopupQuery& query);

/// Opens it on a file that is not open yet, and is released afterwards. WriteIfFree only shows the lines of a file that
/// someone else holds.
PopupResult openPopup(QWidget* owner, Services services, const QString& path, OpenFile::Mode mode,
                      const ReportLines& query, const std::function<void()>& refreshed = {});

} // namespace pekova
