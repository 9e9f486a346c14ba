#pragma once

#include "core/Services.h"
#include "printing/ListPrint.h"
#include "widgets/ProgressRing.h"

#include <QSize>

class QImage;
class QTableView;
class QWidget;

namespace pekova {

// The ways to print. Each shows the preview over the window until it is closed, and reports its own failures.

/// The default printer's sheet; A4 when there is no printer.
Paper defaultPaper();

/// A landscape setup on the default paper, with backgrounds as the user's options say.
PageSetup landscapeSetup(const Settings& settings);

/// PdfFile skips the preview and asks where to save.
enum class PrintTarget { Preview, PdfFile };

/// A long table shows its progress, in the window's own display where one is given, and Esc cancels it. A preview
/// size, where given, is the preview's over the window.
void printTable(QWidget* window, Services services, const PrintTable& table, PrintTarget target = PrintTarget::Preview,
                QSize previewSize = {}, const ProgressDisplay& display = {});

/// The rows that the grid of a list window shows, in a preview of 1000 by 600 over its window.
void printList(QTableView& grid, Services services, ListPrint list);

/// A whole HTML page, by its print styles. Pictures are data: addresses or resources. The preview prints to the printer
/// named, if there is one, without asking for another.
void printPage(QWidget* window, Services services, const QString& html, const PageSetup& setup,
               const QString& printer = {});

/// A picture, such as a chart, as large as a landscape page allows under its title.
void printPicture(QWidget* window, Services services, const QString& title, const QImage& picture);

} // namespace pekova
