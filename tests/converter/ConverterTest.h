#pragma once

#include "converter/JobFile.h"
#include "support/TestServices.h"

namespace pekova::test {

/// A user in June 2024 with the folders in/, out/ and data/, whose ODBC files lie in the home folder.
class ConverterTest : public ServicesTest {
protected:
    ConverterTest();

    /// Each gives the path of the file that it made in the home folder.
    static QString write(const QString& name, const QByteArray& content);
    static QString writeScript(const QString& name, const QByteArray& commands);
    /// Rows as rowsOf() gives them.
    static QString writeSheet(const QString& name, const QStringList& rows);

    /// The rows of a workbook in out/, cells between bars: 10.5 is a number, #31/01/2024 a date and 'abc a text.
    static QStringList rowsOf(const QString& name);
    void saveJobs(std::vector<Job> jobs);

    const QString configPath = settings.pathOf("trovix.ini");
    IniFile config{configPath};
};

} // namespace pekova::test
