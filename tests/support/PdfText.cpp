#include "support/PdfText.h"

#include "platform/TextFile.h"
#include "support/Windows.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace pekova::test {

namespace {

QString outputOf(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished() && process.exitCode() == 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

std::vector<PdfPage> readPdf(const QByteArray& pdf)
{
    const QString path = inHome("read.pdf");
    replaceFile(path, pdf);
    const auto size = QRegularExpression(R"(Page size: +([\d.]+) x ([\d.]+))").match(outputOf("pdfinfo", {path}));

    QString text = outputOf("pdftotext", {"-layout", path, "-"});
    text.remove(QRegularExpression("[\u202a-\u202e]")).replace(QRegularExpression("[ \t]+"), " ");
    std::vector<PdfPage> pages;
    for (const QString& page : text.split(u'\f', Qt::SkipEmptyParts))
        pages.push_back({page, size.captured(1).toDouble() > size.captured(2).toDouble(), size.captured(1).toDouble()});

    const QString boxes = outputOf("pdftotext", {"-bbox", path, "-"});
    const QRegularExpression word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)")re");
    size_t index = 0;
    for (const QString& page : boxes.split(u"<page "_s).mid(1)) {
        if (index == pages.size())
            break;
        QRectF& line = pages[index++].topLine;
        for (auto match = word.globalMatch(page); match.hasNext();) {
            const auto found = match.next();
            const QRectF box(QPointF(found.captured(1).toDouble(), found.captured(2).toDouble()),
                             QPointF(found.captured(3).toDouble(), found.captured(4).toDouble()));
            if (line.isNull() || box.top() < line.top())
                line = box;
            else if (box.top() == line.top())
                line |= box;
        }
    }
    return pages;
}

void expectPrint(std::vector<PdfPage>& pages, const QString& screenshotName)
{
    expectDialog("frmPrintPreview", [&pages, screenshotName](QWidget& preview) {
        const QString path = inHome("printed.pdf");
        QFile::remove(path);
        expectFileChoice(path);
        click(preview, "cmdSavePdf");
        pages = readPdf(readFile(path));
        if (!screenshotName.isEmpty()) {
            screenshot(preview, screenshotName);
            // Beside the picture of the preview, the pages themselves.
            if (const QString folder = qEnvironmentVariable("PEKOVA_SCREENSHOTS"); !folder.isEmpty())
                QFile::copy(path, QDir(folder).filePath(screenshotName + ".pdf"));
        }
        click(preview, "cmdClose");
    });
}

} // namespace pekova::test
