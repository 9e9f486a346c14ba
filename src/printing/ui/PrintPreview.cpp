#include "printing/ui/PrintPreview.h"

#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "printing/PdfPages.h"
#include "printing/PrintJob.h"
#include "widgets/Buttons.h"
#include "widgets/Choosers.h"
#include "widgets/Fields.h"
#include "widgets/Theme.h"

#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QShortcut>

namespace pekova {

namespace {

constexpr double zoomStep = 1.25;
constexpr double leastZoom = 0.25;
constexpr double mostZoom = 4;
constexpr double pointsPerInch = 72;

/// Qt's printer dialog keeps what the print server itself offers (pages per sheet, odd or even pages, banners, a job
/// held for later) under this key of the printer's engine.
constexpr auto serverChoicesKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

/// As names and values, less the range, which is cut from the pages before they are sent.
QStringList serverChoices(QPrinter& printer)
{
    const QStringList choices = printer.printEngine()->property(serverChoicesKey).toStringList();
    QStringList kept;
    for (qsizetype index = 0; index + 1 < choices.size(); index += 2) {
        if (choices[index] != u"page-ranges"_s)
            kept << choices[index] << choices[index + 1];
    }
    return kept;
}

/// Both sides turn as a book would read the pages: on the long edge upright, on the short edge on their side.
PrintJob::Sides sidesOf(const QPrinter& printer, bool isLandscape)
{
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        return PrintJob::Sides::One;
    case QPrinter::DuplexLongSide:
        return PrintJob::Sides::LongEdge;
    case QPrinter::DuplexShortSide:
        return PrintJob::Sides::ShortEdge;
    case QPrinter::DuplexAuto:
        break;
    }
    return isLandscape ? PrintJob::Sides::ShortEdge : PrintJob::Sides::LongEdge;
}

} // namespace

PrintPreview::PrintPreview(QWidget* parent, Services services, const QByteArray& pdf, QString name, QString printer,
                           QSize size)
    : Dialog(parent, u"frmPrintPreview"_s, u"הצג לפני הדפסה"_s), services_(services), name_(std::move(name)),
      printer_(std::move(printer)), view_(new QPdfView(this)), pageNumber_(named<QLabel>(u"lblPage"_s))
{
    pdf_.setData(pdf);
    pdf_.open(QIODevice::ReadOnly);
    document_.load(&pdf_);

    view_->setObjectName("pages");
    view_->setDocument(&document_);
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setPageSpacing(12);
    view_->setLayoutDirection(Qt::LeftToRight);
    connect(view_->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, &PrintPreview::showPageNumber);
    showPageNumber();

    body()->setContentsMargins(0, theme::spacing, 0, 0);
    body()->setSpacing(theme::spacing);
    body()->addLayout(makeToolbar());
    body()->addWidget(view_, 1);

    QPushButton* print = addButton(u"cmdPrint"_s, u"הדפס"_s);
    makeDefault(print);
    connect(print, &QPushButton::clicked, this, [this] { guarded(services_.prompts, [this] { printClicked(); }); });
    connect(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, print, &QPushButton::click);
    connect(addButton(u"cmdSavePdf"_s, u"שמור כ- PDF"_s, u"picture_as_pdf"_s), &QPushButton::clicked, this,
            [this] { guarded(services_.prompts, [this] { savePdfAs(this, pdf_.data(), name_); }); });
    addCancel(u"סגור"_s, u"cmdClose"_s);

    const QSize wanted = size.isValid() ? size : isLandscape() ? QSize(1190, 860) : QSize(1000, 860);
    resize(wanted.boundedTo(screen()->availableSize() * 0.94));
    constexpr int frameAndScrollBar = 48;
    const double pageWidth = document_.pagePointSize(0).width() * screen()->logicalDotsPerInch() / pointsPerInch;
    view_->setZoomFactor(std::min(1.0, (width() - frameAndScrollBar) / pageWidth));
    view_->setFocus();
}

PrintPreview::~PrintPreview()
{
    // The view renders in a thread of its own, which must end before the document does.
    delete view_;
}

QLayout* PrintPreview::makeToolbar()
{
    auto* toolbar = new QHBoxLayout;
    toolbar->setContentsMargins(theme::margin, 0, theme::margin, 0);
    const auto add = [&](const QString& name, const QString& glyph, const QString& tip, auto action) {
        auto* button = new NavButton(name, glyph, tip);
        connect(button, &QToolButton::clicked, this, action);
        toolbar->addWidget(button);
    };
    add(u"cmdPreviousPage"_s, u"keyboard_arrow_up"_s, u"הדף הקודם"_s, [this] { turnPage(-1); });
    add(u"cmdNextPage"_s, u"keyboard_arrow_down"_s, u"הדף הבא"_s, [this] { turnPage(1); });
    toolbar->addWidget(pageNumber_, 1);
    add(u"cmdZoomIn"_s, u"zoom_in"_s, u"הגדל"_s, [this] { zoom(zoomStep); });
    add(u"cmdZoomOut"_s, u"zoom_out"_s, u"הקטן"_s, [this] { zoom(1 / zoomStep); });
    return toolbar;
}

void PrintPreview::turnPage(int by)
{
    QPdfPageNavigator* navigator = view_->pageNavigator();
    navigator->jump(std::clamp(navigator->currentPage() + by, 0, document_.pageCount() - 1), {});
}

void PrintPreview::zoom(double factor)
{
    view_->setZoomFactor(std::clamp(view_->zoomFactor() * factor, leastZoom, mostZoom));
}

void PrintPreview::showPageNumber()
{
    pageNumber_->setText(u"דף %1 מתוך %2"_s.arg(view_->pageNavigator()->currentPage() + 1).arg(document_.pageCount()));
}

bool PrintPreview::isLandscape() const
{
    const QSizeF size = document_.pagePointSize(0);
    return size.width() > size.height();
}

void PrintPreview::printClicked()
{
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        throw Failure(u"לא נמצאה מדפסת. ניתן לשמור את הדפים כקובץ PDF."_s);

    QPrinter printer;
    printer.setPageOrientation(isLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!printer_.isEmpty() && !QPrinterInfo::printerInfo(printer_).isNull()) {
        printer.setPrinterName(printer_);
        return printTo(printer);
    }
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName("dlgPrint");
    dialog.setMinMax(1, document_.pageCount());
    if (dialog.exec() == Accepted)
        printTo(printer);
}

void PrintPreview::printTo(QPrinter& printer)
{
    const bool isRange = printer.printRange() == QPrinter::PageRange && !printer.pageRanges().isEmpty();
    const bool isLastPageFirst = printer.pageOrder() == QPrinter::LastPageFirst;
    const QByteArray pages =
        isRange || isLastPageFirst
            ? pdfPages(pdf_.data(), isRange ? printer.pageRanges() : QPageRanges(), isLastPageFirst)
            : QByteArray(pdf_.data());
    // The printer's dialog offers a file beside the printers.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return replaceFile(printer.outputFileName(), pages);
    sendToPrinter(pages, {.printer = printer.printerName(),
                          .title = name_,
                          .copies = printer.copyCount(),
                          .collates = printer.collateCopies(),
                          .sides = sidesOf(printer, isLandscape()),
                          .options = serverChoices(printer)});
}

void savePdfAs(QWidget* window, const QByteArray& pdf, const QString& name)
{
    const QDir folder(folders::documents());
    const FileChoice choice{.title = u"שמור כ- PDF"_s,
                            .start = folder.filePath(QString(name).replace(u'/', u'-') + ".pdf"),
                            .filter = u"PDF (*.pdf)"_s,
                            .defaultSuffix = u"pdf"_s};
    if (const auto path = chooseFileToSave(window, choice))
        replaceFile(*path, pdf);
}

} // namespace pekova
