#pragma once

#include <QRectF>
#include <QStringList>

namespace pekova::test {

struct PdfPage {
    /// The page's lines as another program reads them, with single blanks and no direction marks.
    QString text;
    bool isLandscape = false;
    double width = 0;
    /// The box around the words of the page's topmost line, in points from the sheet's top left corner.
    QRectF topLine;
};

std::vector<PdfPage> readPdf(const QByteArray& pdf);

/// Expects the print preview, saves its PDF as a user would, reads that into the pages and closes the preview.
/// With $PEKOVA_SCREENSHOTS set, the preview is pictured under the name.
void expectPrint(std::vector<PdfPage>& pages, const QString& screenshotName = {});

} // namespace pekova::test
