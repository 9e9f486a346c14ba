#pragma once

#include "platform/Literals.h"

namespace pekova {

/// Writes the entry and the exit of a command or a data operation to the trace log, when that is on.
/// Not for work that is done per row or per cell.
class Trace {
public:
    /// The name must outlive the object.
    explicit Trace(const char* procedure);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    void write(const QString& message) const;

    /// The name of this thread's innermost trace.
    static const char* currentProcedure();

private:
    const char* procedure_;
    const char* outer_;
};

/// Switches the trace log on, in a file named after the start of the command line. Throws Failure.
void openLogFile(const QString& commandLine);
void closeLogFile();
bool isLogging();
/// A line that cannot be written is lost: tracing never disturbs what it traces.
void writeLog(const char* procedure, const QString& message);

/// Adds a changing statement to the statement log. Support switches that log on by creating its file.
void appendToStatementLog(const QString& statement);

} // namespace pekova
