#include "printing/PrintJob.h"

#include "platform/Failure.h"

#include <cups/cups.h>

#include <memory>

namespace pekova {

namespace {

/// The options of one job, freed with it.
class JobOptions {
public:
    JobOptions() = default;
    JobOptions(const JobOptions&) = delete;
    JobOptions& operator=(const JobOptions&) = delete;
    ~JobOptions() { cupsFreeOptions(count_, options_); }

    /// A later value of a name replaces an earlier one.
    void add(const QString& name, const QString& value)
    {
        count_ = cupsAddOption(name.toUtf8().constData(), value.toUtf8().constData(), count_, &options_);
    }

    int count() const { return count_; }
    cups_option_t* options() const { return options_; }

private:
    int count_ = 0;
    cups_option_t* options_ = nullptr;
};

struct FreeDestination {
    void operator()(cups_dest_t* destination) const { cupsFreeDests(1, destination); }
};

QString sidesOption(PrintJob::Sides sides)
{
    switch (sides) {
    case PrintJob::Sides::LongEdge:
        return u"two-sided-long-edge"_s;
    case PrintJob::Sides::ShortEdge:
        return u"two-sided-short-edge"_s;
    case PrintJob::Sides::One:
        break;
    }
    return u"one-sided"_s;
}

/// Why the print server refused, in words for the user. Its own words follow, for whoever looks after it.
QString refusal()
{
    QString reason;
    switch (cupsLastError()) {
    case IPP_STATUS_ERROR_NOT_FOUND:
    case IPP_STATUS_ERROR_NOT_POSSIBLE:
        reason = u"המדפסת לא נמצאה בשרת ההדפסה."_s;
        break;
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
    case IPP_STATUS_ERROR_PRINTER_IS_DEACTIVATED:
        reason = u"המדפסת אינה מקבלת עבודות הדפסה כעת."_s;
        break;
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
        reason = u"אין הרשאה להדפיס במדפסת זו."_s;
        break;
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED:
        reason = u"המדפסת אינה מקבלת מסמכים מסוג זה."_s;
        break;
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_TIMEOUT:
        reason = u"שרת ההדפסה אינו זמין."_s;
        break;
    default:
        reason = u"שרת ההדפסה דחה את העבודה."_s;
    }
    return u"ההדפסה נכשלה. "_s + reason + u"\nבדוק את המדפסת ונסה שוב.\n"_s + QString::fromUtf8(cupsLastErrorString());
}

} // namespace

void sendToPrinter(const QByteArray& pdf, const PrintJob& job)
{
    const auto failure = [] { return Failure(refusal()); };
    const QByteArray queue = job.printer.section(u'/', 0, 0).toUtf8();
    const QByteArray instance = job.printer.section(u'/', 1).toUtf8();
    const std::unique_ptr<cups_dest_t, FreeDestination> destination(
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), instance.isEmpty() ? nullptr : instance.constData()));
    if (!destination)
        throw failure();

    // The instance's own defaults first, then what was chosen for this print.
    JobOptions options;
    for (int index = 0; index < destination->num_options; ++index)
        options.add(QString::fromUtf8(destination->options[index].name),
                    QString::fromUtf8(destination->options[index].value));
    for (qsizetype index = 0; index + 1 < job.options.size(); index += 2)
        options.add(job.options[index], job.options[index + 1]);
    options.add(u"copies"_s, QString::number(job.copies));
    options.add(u"multiple-document-handling"_s,
                job.collates ? u"separate-documents-collated-copies"_s : u"separate-documents-uncollated-copies"_s);
    options.add(u"sides"_s, sidesOption(job.sides));

    const QByteArray title = job.title.toUtf8();
    const int id =
        cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), title.constData(), options.count(), options.options());
    if (id == 0)
        throw failure();
    const auto cancel = [&] {
        const Failure refused = failure();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), id, 0);
        return refused;
    };
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), id, title.constData(), CUPS_FORMAT_PDF, 1) !=
        HTTP_STATUS_CONTINUE)
        throw cancel();
    const bool written =
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), size_t(pdf.size())) == HTTP_STATUS_CONTINUE;
    // Options that the printer replaced by its own still make a job.
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()) > IPP_STATUS_OK_CONFLICTING || !written)
        throw cancel();
}

} // namespace pekova
