#include "converter/ConverterTest.h"

#include "platform/TextFile.h"
#include "workbook/SheetReader.h"
#include "workbook/XlsWriter.h"

#include <QDir>
#include <xlsxwriter.h>

namespace pekova::test {
namespace {

void writeXlsx(const QString& path, const CellRows& rows)
{
    lxw_workbook* workbook = workbook_new(path.toUtf8().constData());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    for (lxw_row_t row = 0; row < rows.size(); ++row)
        for (lxw_col_t column = 0; column < rows[row].size(); ++column)
            if (const auto* number = std::get_if<double>(&rows[row][column].value))
                worksheet_write_number(sheet, row, column, *number, nullptr);
            else
                worksheet_write_string(sheet, row, column, rows[row][column].text().toUtf8().constData(), nullptr);
    ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);
}

} // namespace

ConverterTest::ConverterTest()
{
    clock.set("15/06/2024");
    for (const char* folder : {"in", "out", "data", "odbc"})
        QDir().mkpath(inHome(folder));
    settings.setValue("misc", "dfltFolder", inHome("data"));
    qputenv("ODBCSYSINI", inHome("odbc").toUtf8());
    qputenv("ODBCINI", inHome("odbc/user.ini").toUtf8());
}

QString ConverterTest::write(const QString& name, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(inHome(name)).path());
    replaceFile(inHome(name), content);
    return inHome(name);
}

QString ConverterTest::writeScript(const QString& name, const QByteArray& commands)
{
    const QString path = write(name, "#!/bin/sh\n" + commands + '\n');
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

void ConverterTest::saveJobs(std::vector<Job> jobs)
{
    JobFile(configPath).save({.jobs = std::move(jobs), .targetFolder = inHome("out")});
}

QString ConverterTest::writeSheet(const QString& name, const QStringList& rows)
{
    CellRows sheet;
    for (const QString& row : rows) {
        auto& cells = sheet.emplace_back();
        for (const QString& text : row.split('|'))
            cells.push_back(text.isEmpty()          ? SheetCell()
                            : text.startsWith('#')  ? SheetCell::ofDate(day(text.sliced(1)))
                            : text.startsWith('\'') ? SheetCell{text.sliced(1)}
                                                    : SheetCell{text.toDouble()});
    }
    name.endsWith(".xlsx") ? writeXlsx(inHome(name), sheet) : writeXls(inHome(name), sheet);
    return inHome(name);
}

QStringList ConverterTest::rowsOf(const QString& name)
{
    const UsedRange sheet = readFirstSheet(inHome("out/" + name));
    EXPECT_EQ(sheet.firstRow + sheet.firstColumn, 0);
    QStringList rows;
    for (int row = 0; row < std::ssize(sheet.rows); ++row) {
        QStringList cells;
        for (int column = 0; column < sheet.width; ++column) {
            const SheetCell& cell = cellAt(sheet.rows, row, column);
            cells << (cell.date() ? "#" : std::holds_alternative<QString>(cell.value) ? "'" : "") + cell.text();
        }
        rows << cells.join('|');
    }
    return rows;
}

} // namespace pekova::test
