#pragma once

#include "core/Services.h"
#include "widgets/Dialog.h"

#include <QBuffer>
#include <QPdfDocument>

class QLabel;
class QPdfView;
class QPrinter;

namespace pekova {

/// Shows the finished pages of any print, and sends them to a printer or to a PDF file.
class PrintPreview : public Dialog {
    Q_OBJECT

public:
    /// The name is proposed for the file and given to the printer's job. A printer that was chosen before is printed
    /// to without asking again. Without a size of its own, the preview is as large as a page asks.
    PrintPreview(QWidget* parent, Services services, const QByteArray& pdf, QString name, QString printer = {},
                 QSize size = {});
    ~PrintPreview() override;

    /// Sends the pages, or the range that was chosen, in the order chosen, to the printer's queue as the document they
    /// are, with the copies and sides that were chosen; a printer that prints to a file writes it. Throws Failure
    /// when they are refused.
    void printTo(QPrinter& printer);

private:
    QLayout* makeToolbar();
    void turnPage(int by);
    void zoom(double factor);
    void showPageNumber();
    void printClicked();
    bool isLandscape() const;

    Services services_;
    QString name_;
    QString printer_;
    QBuffer pdf_;
    QPdfDocument document_;
    QPdfView* view_;
    QLabel* pageNumber_;
};

/// Asks where to, and writes the file. Throws Failure.
void savePdfAs(QWidget* window, const QByteArray& pdf, const QString& name);

} // namespace pekova
