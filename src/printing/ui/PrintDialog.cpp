#include "printing/ui/PrintDialog.h"

#include "widgets/Fields.h"

#include <QGroupBox>
#include <QListWidget>

namespace pekova {
namespace {

const QString currentMark = u" (Default)"_s;

} // namespace

std::optional<QString> PrintDialog::choose(QWidget* parent, const QStringList& printers, const QString& current)
{
    PrintDialog dialog(parent, printers, current);
    if (!dialog.run())
        return std::nullopt;
    return dialog.chosen();
}

PrintDialog::PrintDialog(QWidget* parent, const QStringList& printers, const QString& current)
    : Dialog(parent, u"frmPrint"_s, u"Print"_s), list_(named<QListWidget>(u"List1"_s))
{
    auto* frame = new QGroupBox(u"Select Printer "_s);
    frame->setObjectName("Frame1");
    (new QVBoxLayout(frame))->addWidget(list_);
    body()->addWidget(frame);
    for (const QString& printer : printers) {
        auto* item = new QListWidgetItem(printer == current ? printer + currentMark : printer, list_);
        item->setData(Qt::UserRole, printer);
    }
    // The current printer, or else the last one.
    const int currentRow = int(printers.indexOf(current));
    list_->setCurrentRow(currentRow >= 0 ? currentRow : list_->count() - 1);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    addOk(u"Print"_s, u"Command1"_s);
    addCancel(u"Cancel"_s, u"Command2"_s);
    list_->setFocus();
}

QString PrintDialog::chosen() const
{
    const QListWidgetItem* item = list_->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

} // namespace pekova
