#pragma once

#include <QProcess>
#include <QTemporaryDir>

namespace pekova::test {

/// A print server of the test's own, in a folder of its own, stopped with it: one queue, the default, that takes PDF
/// and keeps the document of its last job in a file. The test program is pointed at it, so it must start before
/// anything in the program has asked another server.
class PrintServer {
public:
    PrintServer();
    ~PrintServer();
    PrintServer(const PrintServer&) = delete;
    PrintServer& operator=(const PrintServer&) = delete;

    /// Empty when it runs; else why it could not start.
    const QString& failure() const { return failure_; }
    QString queue() const { return "pekova-pdf"; }

    struct Job {
        QString title;
        int copies = 0;
        QString sides;
        QString pageSet;
        /// What reached the printer.
        QByteArray document;
    };
    /// Waits until the queue has printed everything, and gives its last job. Empty when none came.
    Job lastJob();

private:
    QString start();

    // Not below the test's own temporary folder, which the server's filters could not enter when they run as another
    // user, and short enough for the server's socket.
    QTemporaryDir folder_{"/tmp/pk-print-XXXXXX"};
    QProcess server_;
    QString failure_;
};

} // namespace pekova::test
