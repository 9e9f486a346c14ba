#include "printing/PdfPages.h"

#include "platform/Failure.h"
#include "platform/Trace.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace pekova {

namespace {

const QString programName = u"תוכנת פקובה מזומנים"_s;
const QString cannotPrepare = u"לא ניתן להכין את הדפים להדפסה."_s;

void paintFooter(QPainter& painter, const QRectF& sheet, const QRectF& area, int page, int pageCount, bool namesProgram)
{
    // Within the bottom margin, however narrow: a line of 11 px letters needs 14 px.
    constexpr double lineHeight = 14;
    const double gap = std::min(6.0, (sheet.bottom() - area.bottom() - lineHeight) / 2);
    const QRectF line(area.left(), area.bottom() + gap, area.width(), lineHeight);
    painter.setFont(printFont(11));
    painter.setPen(QColor(80, 80, 80));
    // The page count stands at the left edge, whatever the text's direction, and the program's name in the middle.
    painter.drawText(line, Qt::AlignLeft | Qt::AlignAbsolute, u"דף %1 מתוך %2"_s.arg(page + 1).arg(pageCount));
    if (namesProgram)
        painter.drawText(line, Qt::AlignHCenter, programName);
}

void overlay(QPDF& document, QPDFPageObjectHelper& page, QPDFPageObjectHelper& foreignPage)
{
    const std::string name = "/Footer";
    QPDFObjectHandle form = document.copyForeignObject(foreignPage.getFormXObjectForPage());
    QPDFObjectHandle resources = page.getAttribute("/Resources", true);
    resources.mergeResources(QPDFObjectHandle::parse("<< /XObject << >> >>"));
    resources.getKey("/XObject").replaceKey(name, form);

    const std::string placement = page.placeFormXObject(form, name, page.getMediaBox().getArrayAsRectangle());
    page.addPageContents(QPDFObjectHandle::newStream(&document, "q\n"), true);
    page.addPageContents(QPDFObjectHandle::newStream(&document, "\nQ\n" + placement), false);
}

/// A PDF made elsewhere, read, changed and written again, its text staying text. Throws Failure.
QByteArray rewritten(const QByteArray& pdf, const std::function<void(QPDF& document)>& change)
{
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processMemoryFile("pages", pdf.constData(), size_t(pdf.size()));
        change(document);
        QPDFWriter writer(document);
        writer.setOutputMemory();
        writer.write();
        const auto buffer = writer.getBufferSharedPointer();
        return {reinterpret_cast<const char*>(buffer->getBuffer()), qsizetype(buffer->getSize())};
    } catch (const QPDFExc& error) {
        // The library's own words are for the trace log.
        writeLog(Trace::currentProcedure(), QString::fromUtf8(error.what()));
        throw Failure(cannotPrepare + u"\nהדפים שהוכנו פגומים."_s);
    }
}

} // namespace

QFont printFont(int pixels, bool isBold)
{
    QFont font(QStringList{u"Liberation Sans"_s, u"Arial"_s});
    font.setPixelSize(pixels);
    font.setBold(isBold);
    // Hinted widths belong to a screen and would space the letters unevenly on paper.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

std::optional<QByteArray> paintPdf(const PageSetup& setup, int pageCount, const PagePainter& paintPage,
                                   const PrintProgress& progress)
{
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    QPdfWriter writer(&output);
    writer.setCreator(programName);
    writer.setResolution(pixelsPerInch);
    QPageLayout layout = setup.layout();
    const QRectF sheet = layout.fullRectPixels(pixelsPerInch);
    const QRectF area = layout.paintRectPixels(pixelsPerInch);
    layout.setMargins({});
    writer.setPageLayout(layout);

    QPainter painter;
    if (!painter.begin(&writer))
        throw Failure(cannotPrepare);
    painter.setLayoutDirection(Qt::RightToLeft);
    for (int page = 0; page < pageCount; ++page) {
        if (progress && !progress(page, pageCount))
            return std::nullopt;
        if (page > 0)
            writer.newPage();
        painter.save();
        paintPage(painter, area, page);
        painter.restore();
        paintFooter(painter, sheet, area, page, pageCount, setup.footerNamesProgram);
    }
    painter.end();
    return output.data();
}

QByteArray addFooters(const QByteArray& pdf, const PageSetup& setup)
{
    // The footers are copied from their own document while the pages are written, so it lives until then.
    QByteArray footersPdf;
    QPDF footers;
    return rewritten(pdf, [&](QPDF& document) {
        auto pages = QPDFPageDocumentHelper(document).getAllPages();
        footersPdf = paintPdf(setup, int(pages.size()), [](auto&&...) {}).value();
        footers.processMemoryFile("footers", footersPdf.constData(), size_t(footersPdf.size()));
        auto footerPages = QPDFPageDocumentHelper(footers).getAllPages();
        for (size_t page = 0; page < pages.size(); ++page)
            overlay(document, pages[page], footerPages.at(page));
        if (setup.printsLastPageFirst) {
            QPDFPageDocumentHelper sheets(document);
            for (QPDFPageObjectHelper& page : pages)
                sheets.removePage(page);
            for (auto page = pages.rbegin(); page != pages.rend(); ++page)
                sheets.addPage(*page, false);
        }
    });
}

QByteArray pdfPages(const QByteArray& pdf, const QPageRanges& ranges, bool isLastPageFirst)
{
    return rewritten(pdf, [&](QPDF& document) {
        QPDFPageDocumentHelper sheets(document);
        std::vector<QPDFPageObjectHelper> kept;
        int number = 0;
        for (QPDFPageObjectHelper& page : sheets.getAllPages()) {
            sheets.removePage(page);
            if (ranges.isEmpty() || ranges.contains(++number))
                kept.push_back(page);
        }
        if (isLastPageFirst)
            // Without ranges: the fuzz build compiles this file as C++17, which is all that qpdf's header takes there.
            std::reverse(kept.begin(), kept.end());
        for (QPDFPageObjectHelper& page : kept)
            sheets.addPage(page, false);
    });
}

} // namespace pekova
