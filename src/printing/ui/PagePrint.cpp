#include "printing/ui/Printing.h"

#include "platform/Failure.h"
#include "printing/PdfPages.h"
#include "printing/ui/PrintPreview.h"
#include "widgets/Page.h"
#include "widgets/ProgressRing.h"

#include <QEventLoop>
#include <QWebEngineSettings>

namespace pekova {

namespace {

// Text that is as light as the paper turns black, since it stood on a background.
const QString withoutBackgrounds = uR"(
document.documentElement.appendChild(Object.assign(document.createElement('style'), {textContent:
    '@media print { * { -webkit-print-color-adjust: economy !important; print-color-adjust: economy !important; } }'}));
for (const element of document.querySelectorAll('body *')) {
    const [red, green, blue] = getComputedStyle(element).color.match(/\d+/g).map(Number);
    if (Math.min(red, green, blue) > 200)
        element.style.setProperty('color', 'black', 'important');
})"_s;

struct PrintedPage {
    QByteArray pdf;
    QString title;
};

PrintedPage printInBrowser(QWidget* window, const QString& html, const PageSetup& setup)
{
    const ProgressRing ring(window, ProgressRing::Escape::Ignored, ProgressRing::Turning::WhileWaiting);
    PrintedPage printed;
    QEventLoop waiting;
    // Last, because it may still answer while it is destroyed.
    Page page;
    page.settings()->setAttribute(QWebEngineSettings::PrintElementBackgrounds, setup.printsBackgrounds);
    QObject::connect(&page, &Page::renderProcessTerminated, &waiting, &QEventLoop::quit);
    QObject::connect(&page, &Page::served, &waiting, [&](bool ok) {
        if (!ok)
            return waiting.quit();
        printed.title = page.title();
        const auto print = [&] {
            page.printToPdf(
                [&](const QByteArray& pdf) {
                    printed.pdf = pdf;
                    waiting.quit();
                },
                setup.layout());
        };
        if (setup.printsBackgrounds)
            return print();
        // The pages ask for their colours in print, which would otherwise override the user's choice.
        page.runJavaScript(withoutBackgrounds, [&waiting, print](const QVariant&) {
            // Not once the page has gone, which also answers.
            if (waiting.isRunning())
                print();
        });
    });
    page.serve(html);
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    if (printed.pdf.isEmpty())
        throw Failure(u"לא ניתן להכין את הדו\"ח להדפסה."_s);
    return printed;
}

} // namespace

void printPage(QWidget* window, Services services, const QString& html, const PageSetup& setup, const QString& printer)
{
    guarded(services.prompts, [&] {
        const PrintedPage printed = printInBrowser(window, html, setup);
        PrintPreview(window, services, addFooters(printed.pdf, setup), printed.title, printer).run();
    });
}

} // namespace pekova
