#include "widgets/AboutDialog.h"

#include "core/Html.h"
#include "widgets/Dialog.h"
#include "widgets/Icons.h"
#include "widgets/PageView.h"

#include <QBuffer>
#include <QFile>

namespace pekova {

namespace {

/// The program's icon, inside the page.
QString iconAsData()
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    applicationIcon().pixmap(128).save(&buffer, "PNG");
    return u"data:image/png;base64,"_s + QString::fromLatin1(png.toBase64());
}

} // namespace

void showAbout(QWidget* parent, const QString& version)
{
    Dialog dialog(parent, "frmAbout", {});
    auto* page = new PageView(u"Wb"_s);
    QFile about(u":/pages/about.html"_s);
    about.open(QFile::ReadOnly);
    page->setPage(QString::fromUtf8(about.readAll()));
    page->setContent(u"logo"_s, Html().single("img", {{"src", iconAsData()}, {"alt", u""_s}}));
    page->setContent(u"spnVer"_s, Html().text(u"גרסה: "_s + version));
    dialog.body()->setContentsMargins(0, 0, 0, 0);
    dialog.body()->addWidget(page);
    dialog.addOk(u"סגור"_s, u"cmdClose"_s);
    dialog.resize(460, 320);
    dialog.exec();
}

} // namespace pekova
