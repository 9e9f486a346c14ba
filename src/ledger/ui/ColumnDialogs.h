#pragma once

#include <QPoint>

#include <optional>

class QWidget;

namespace pekova {

class LedgerSession;

/// Lets the user choose the shown columns and reset their widths. True after OK, when the filters of columns that are
/// now hidden are the caller's to remove. The dialog's top right corner goes to the point on the screen, if one is
/// given.
bool showColumnsDialog(QWidget* parent, LedgerSession& session, std::optional<QPoint> corner = {});

/// The printing options, which lead on to the choice of printed columns.
void showPrintingConfiguration(QWidget* parent, const LedgerSession& session);

} // namespace pekova
