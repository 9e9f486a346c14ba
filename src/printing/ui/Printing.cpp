#include "printing/ui/Printing.h"

#include "printing/PrintOptions.h"
#include "printing/TablePdf.h"
#include "printing/ui/PrintPreview.h"
#include "printing/ui/PrintingProgress.h"

#include <QApplication>
#include <QPrinterInfo>
#include <QScopeGuard>

namespace pekova {

namespace {

void paintPicturePage(QPainter& painter, const QRectF& area, const QString& title, const QImage& picture)
{
    constexpr int titlePixels = 16;
    constexpr double gap = 30;
    painter.setFont(printFont(titlePixels));
    QRectF titleBox;
    painter.drawText(area, Qt::AlignHCenter | Qt::TextWordWrap, title, &titleBox);

    const QRectF room = area.adjusted(0, titleBox.height() + gap, 0, 0);
    const QSizeF size = QSizeF(picture.size()).scaled(room.size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.drawImage(QRectF({room.center().x() - size.width() / 2, room.top()}, size), picture);
}

} // namespace

Paper defaultPaper()
{
    constexpr int twipsPerPoint = 20;
    const QPageSize size = QPrinterInfo::defaultPrinter().defaultPageSize();
    if (!size.isValid() || size.id() == QPageSize::A4)
        return {};
    return {size.sizePoints().width() * twipsPerPoint, size.sizePoints().height() * twipsPerPoint};
}

PageSetup landscapeSetup(const Settings& settings)
{
    return {.printsBackgrounds = PrintOptions::load(settings).mustPrintBGColors, .paper = defaultPaper()};
}

void printTable(QWidget* window, Services services, const PrintTable& table, PrintTarget target, QSize previewSize,
                const ProgressDisplay& display)
{
    guarded(services.prompts, [&] {
        const auto pdf = [&] {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const QScopeGuard restore([] { QApplication::restoreOverrideCursor(); });
            PrintingProgress progress(window, display);
            return tablePdf(table, [&](int page, int pageCount) { return progress.step(page, pageCount); });
        }();
        if (!pdf)
            services.prompts.inform(u"פעולת ההדפסה בוטלה"_s);
        else if (target == PrintTarget::PdfFile)
            savePdfAs(window, *pdf, table.title);
        else
            PrintPreview(window, services, *pdf, table.title, {}, previewSize).run();
    });
}

void printList(QTableView& grid, Services services, ListPrint list)
{
    for (int row = 0; row < grid.model()->rowCount(); ++row) {
        if (grid.isRowHidden(row))
            list.hiddenRows.push_back(row);
    }
    // The preview stands over the list's window, smaller than a ledger's.
    constexpr QSize previewSize(1000, 600);
    printTable(grid.window(), services, listTable(*grid.model(), list, services, defaultPaper()), PrintTarget::Preview,
               previewSize);
}

void printPicture(QWidget* window, Services services, const QString& title, const QImage& picture)
{
    guarded(services.prompts, [&] {
        const auto pdf =
            paintPdf(landscapeSetup(services.settings), 1, [&](QPainter& painter, const QRectF& area, int) {
                paintPicturePage(painter, area, title, picture);
            });
        PrintPreview(window, services, pdf.value(), title).run();
    });
}

} // namespace pekova
