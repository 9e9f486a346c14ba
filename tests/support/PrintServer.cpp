#include "support/PrintServer.h"

#include "platform/TextFile.h"
#include "support/Windows.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cups/cups.h>

namespace pekova::test {
namespace {

// A printer that takes PDF, both sides and A4, and prints the PDF as it comes from the server's own page filter.
const char* const printerDescription = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "PEKOVA.PPD"
*Manufacturer: "Pekova"
*Product: "(Test printer)"
*ModelName: "Test printer"
*ShortNickName: "Test printer"
*NickName: "Test printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsFilter2: "application/vnd.cups-pdf application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*OpenUI *Duplex/2-Sided Printing: PickOne
*OrderDependency: 10 AnySetup *Duplex
*DefaultDuplex: None
*Duplex None/Off: "<</Duplex false>>setpagedevice"
*Duplex DuplexNoTumble/Long Edge: "<</Duplex true/Tumble false>>setpagedevice"
*Duplex DuplexTumble/Short Edge: "<</Duplex true/Tumble true>>setpagedevice"
*CloseUI: *Duplex
)ppd";

QString attribute(ipp_t* response, const char* name)
{
    ipp_attribute_t* found = ippFindAttribute(response, name, IPP_TAG_ZERO);
    if (!found)
        return {};
    if (ippGetValueTag(found) == IPP_TAG_INTEGER)
        return QString::number(ippGetInteger(found, 0));
    return QString::fromUtf8(ippGetString(found, 0, nullptr));
}

} // namespace

PrintServer::PrintServer() : failure_(start()) {}

PrintServer::~PrintServer()
{
    if (server_.state() == QProcess::NotRunning)
        return;
    server_.terminate();
    if (!server_.waitForFinished(10000))
        server_.kill();
    server_.waitForFinished();
}

QString PrintServer::start()
{
    if (QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/usr/local/sbin"}).isEmpty())
        return QString("There is no print server here (Debian's cups).");
    const QDir folder(folder_.path());
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                             QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    for (const char* name : {"spool", "temporary", "cache", "state", "printed"})
        folder.mkdir(name);
    // The server runs as root or as the user who starts it; as root it gives the folder to its own group.
    const QString server =
        QString(
            "Listen %1\nLogLevel warn\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
            "<Policy default>\n  JobPrivateAccess all\n  JobPrivateValues none\n"
            "  SubscriptionPrivateAccess all\n  SubscriptionPrivateValues none\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
            .arg(folder.filePath("cups.sock"));
    replaceFile(folder.filePath("cupsd.conf"), server.toUtf8());
    const QString files = QString("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/temporary\nCacheDir %1/cache\n"
                                  "StateDir %1/state\nErrorLog %1/error_log\nAccessLog %1/access_log\n"
                                  "PageLog %1/page_log\nFileDevice Yes\n")
                              .arg(folder.path());
    replaceFile(folder.filePath("cups-files.conf"), files.toUtf8());
    replaceFile(folder.filePath("printer.ppd"), printerDescription);

    server_.setProcessChannelMode(QProcess::MergedChannels);
    server_.start(QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/usr/local/sbin"}),
                  {"-f", "-c", folder.filePath("cupsd.conf"), "-s", folder.filePath("cups-files.conf")});
    const auto stopped = [&] {
        return "The print server did not start: " + QString::fromUtf8(server_.readAll()) +
               QString::fromUtf8(QFile(folder.filePath("error_log")).exists() ? readFile(folder.filePath("error_log"))
                                                                              : QByteArray());
    };
    if (!server_.waitForStarted() ||
        !waitUntil([&] { return QFile::exists(folder.filePath("cups.sock")) || server_.state() != QProcess::Running; },
                   10000) ||
        server_.state() != QProcess::Running)
        return stopped();

    qputenv("CUPS_SERVER", folder.filePath("cups.sock").toUtf8());
    const QString device = "file://" + folder.filePath("printed/job.pdf");
    QProcess admin;
    admin.setProcessChannelMode(QProcess::MergedChannels);
    admin.start(QStandardPaths::findExecutable("lpadmin", {"/usr/sbin", "/usr/bin"}),
                {"-p", queue(), "-E", "-v", device, "-P", folder.filePath("printer.ppd")});
    if (!admin.waitForFinished(20000) || admin.exitCode() != 0)
        return "The print server took no queue: " + QString::fromUtf8(admin.readAll());
    admin.start(QStandardPaths::findExecutable("lpadmin", {"/usr/sbin", "/usr/bin"}), {"-d", queue()});
    if (!admin.waitForFinished(20000) || admin.exitCode() != 0)
        return "The print server took no default queue: " + QString::fromUtf8(admin.readAll());
    return {};
}

PrintServer::Job PrintServer::lastJob()
{
    const auto active = [&] {
        cups_job_t* jobs = nullptr;
        const int count =
            cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue().toUtf8().constData(), 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(count, jobs);
        return count;
    };
    if (!waitUntil([&] { return active() == 0; }))
        return {};

    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue().toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    int last = 0;
    for (int index = 0; index < count; ++index)
        last = std::max(last, jobs[index].id);
    cupsFreeJobs(count, jobs);
    if (last == 0)
        return {};

    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr,
                 QByteArray("ipp://localhost/jobs/" + QByteArray::number(last)).constData());
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    Job job{.title = attribute(response, "job-name"),
            .copies = attribute(response, "copies").toInt(),
            .sides = attribute(response, "sides"),
            .pageSet = attribute(response, "page-set")};
    ippDelete(response);
    const QString printed = QDir(folder_.path()).filePath("printed/job.pdf");
    if (QFile::exists(printed)) {
        job.document = readFile(printed);
        QFile::remove(printed);
    }
    return job;
}

} // namespace pekova::test
