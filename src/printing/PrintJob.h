#pragma once

#include <QStringList>

namespace pekova {

/// A print as the user chose it for a printer of the print server.
struct PrintJob {
    enum class Sides { One, LongEdge, ShortEdge };

    /// The queue, or the queue and one of its instances as "queue/instance".
    QString printer;
    QString title;
    int copies = 1;
    bool collates = true;
    Sides sides = Sides::One;
    /// Further choices of the server's own, as names and values one after the other.
    QStringList options;
};

/// Hands the pages to the printer's queue as the document they are, with their text and fonts. Throws Failure when
/// the server refuses the job.
void sendToPrinter(const QByteArray& pdf, const PrintJob& job);

} // namespace pekova
