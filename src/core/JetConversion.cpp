#include "core/JetConversion.h"

#include "core/DataFile.h"
#include "core/Schema.h"
#include "core/Texts.h"
#include "platform/ChildProgram.h"
#include "platform/DurableFiles.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/JetReader.h"
#include "platform/ScratchFile.h"
#include "platform/TextFile.h"
#include "platform/Trace.h"

#include <QDir>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace pekova {
namespace {

constexpr auto verb = "--convert-jet";
/// Followed by the renumbered tables, with a comma between them.
constexpr auto renumberedAnswer = "renumbered:";
/// A damaged file can send the reader round in circles.
constexpr std::chrono::minutes timeLimit(5);
/// A conversion takes tens of megabytes; on a damaged catalog the reader can take hundreds more a second, without end.
constexpr qint64 memoryLimit = qint64(2) << 30;
/// The child's exit code when the copy could not be written, which says nothing of the Jet file.
constexpr int copyNotWritten = 2;

class CopyNotWritten : public Failure {
    using Failure::Failure;
};

/// A failure of writing the copy, such as a full disk, is told as it is and not as a damaged Jet file.
template <typename Write>
auto writing(Write&& write)
{
    try {
        return write();
    } catch (const CopyNotWritten&) {
        throw;
    } catch (const Failure& failure) {
        throw CopyNotWritten(failure.message());
    }
}

ColumnType storedType(JetColumn::Type type)
{
    switch (type) {
    case JetColumn::Type::Flag:
        return ColumnType::Flag;
    case JetColumn::Type::Counter:
        return ColumnType::Counter;
    case JetColumn::Type::Integer:
        return ColumnType::Integer;
    case JetColumn::Type::Real:
        return ColumnType::Real;
    case JetColumn::Type::Date:
        return ColumnType::Date;
    case JetColumn::Type::Text:
        break;
    }
    return ColumnType::Text;
}

/// A table of the schema gets its current definition, followed by whatever else the Jet table has.
TableDefinition definitionOf(const QString& name, const std::vector<JetColumn>& columns)
{
    const TableDefinition* known = schemaTable(name);
    TableDefinition table = known ? *known : TableDefinition{name};
    for (const JetColumn& column : columns) {
        const bool isSecondKey = known && column.type == JetColumn::Type::Counter;
        if (!table.column(column.name))
            table.columns.push_back({column.name, isSecondKey ? ColumnType::Integer : storedType(column.type)});
    }
    return table;
}

/// Gives the number of rows that needed a new id.
qsizetype copyTable(const JetReader& jet, const QString& name, DataFile& file)
{
    const std::vector<JetColumn> columns = jet.columnsOf(name);
    const TableDefinition table = definitionOf(name, columns);
    writing([&] { table.createIn(file); });

    QStringList names;
    QList<ColumnType> types;
    for (const JetColumn& column : columns) {
        names << column.name;
        types << table.column(column.name)->type;
    }
    Statement insert = writing([&] {
        return file.prepare(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(quotedName(name), quotedNames(names),
                                                                     QStringList(names.size(), u"?"_s).join(u',')));
    });
    const auto store = [&](const QVariantList& row) {
        insert.bind();
        for (qsizetype at = 0; at < row.size(); ++at)
            insert.append(types[at] == ColumnType::Flag ? QVariant(row[at].toBool()) : row[at]);
        writing([&] { insert.run(); });
    };

    // Rows without an id of their own come last, so that their new ids meet none that is still to come.
    const qsizetype counter = types.indexOf(ColumnType::Counter);
    QSet<qint64> ids;
    QList<QVariantList> unnumbered;
    jet.forEachRow(name, [&](const QVariantList& row) {
        if (counter >= 0) {
            if (row[counter].isNull() || ids.contains(row[counter].toLongLong()))
                return unnumbered.append(row);
            ids.insert(row[counter].toLongLong());
        }
        store(row);
    });
    for (QVariantList& row : unnumbered) {
        row[counter].clear();
        store(row);
    }
    return unnumbered.size();
}

JetConversion copyTables(const QString& source, const QString& target)
{
    const JetReader jet(source);
    const auto file = writing([&] { return std::make_unique<DataFile>(target, DataFile::Access::Create); });
    auto change = writing([&] { return std::make_unique<Savepoint>(*file); });
    JetConversion conversion;
    for (const QString& table : jet.tables())
        if (copyTable(jet, table, *file) > 0)
            conversion.renumberedTables << table;
    writing([&] { change->commit(); });
    return conversion;
}

/// Sends what is written on the standard output while it lives nowhere.
class OutputSilenced {
public:
    OutputSilenced() : kept_(::dup(STDOUT_FILENO))
    {
        std::fflush(stdout);
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        ::dup2(nowhere, STDOUT_FILENO);
        ::close(nowhere);
    }
    ~OutputSilenced()
    {
        std::fflush(stdout);
        ::dup2(kept_, STDOUT_FILENO);
        ::close(kept_);
    }
    OutputSilenced(const OutputSilenced&) = delete;
    OutputSilenced& operator=(const OutputSilenced&) = delete;

private:
    int kept_;
};

} // namespace

JetConversion convertJetFile(const QString& source, const QString& target)
{
    const Trace trace("convertJetFile");
    ChildProgram child = ChildProgram::ours(u"Pekova"_s, {verb, source, target});
    // libmdb warns of each damaged field that it meets, and of a damaged catalog that can be gigabytes.
    child.forwardsErrors = false;
    child.memoryLimit = memoryLimit;
    const auto result = child.runAndWait(timeLimit);
    // The user knows the file by its own name, not by that of the copy.
    if (result.exitCode == copyNotWritten)
        throw Failure(QString::fromUtf8(result.output).replace(target, source));
    if (!result.succeeded())
        throw Failure(u"לא ניתן להמיר את הקובץ, ייתכן שהוא פגום:\n%1\n%2"_s
                          .arg(shownPath(source), QString::fromUtf8(result.output))
                          .trimmed());
    const qsizetype answer = result.output.lastIndexOf(renumberedAnswer);
    if (answer < 0)
        return {};
    return {
        .renumberedTables =
            QString::fromUtf8(result.output.mid(answer + qstrlen(renumberedAnswer))).split(u',', Qt::SkipEmptyParts)};
}

void keepJetOriginal(const QString& path)
{
    const QFileInfo original(path);
    const QByteArray bytes = readFile(path);
    QString kept;
    for (int number = 1; kept.isEmpty() || QFile::exists(kept); ++number) {
        kept = original.dir().filePath(
            fittedFileName(original.fileName(), number == 1 ? u".jet"_s : u".%1.jet"_s.arg(number)));
        // A conversion that was stopped after keeping the original and before replacing it kept these bytes already.
        if (QFileInfo(kept).size() == bytes.size() && readFile(kept) == bytes)
            return;
    }
    // The file's own clean-up, once it is locked again, removes what a crash leaves of the copy.
    replaceFile(kept, bytes, path);
    QFile::setPermissions(kept, original.permissions());
}

void convertIfJet(const QString& path)
{
    if (!isJetFile(path))
        return;
    const QString real = canonicalPath(path);
    const ScratchFile converted(QFileInfo(real).path(), real);
    convertJetFile(real, converted.path());
    keepJetOriginal(real);
    QFile::setPermissions(converted.path(), QFile::permissions(real));
    moveOver(converted.path(), real);
}

std::optional<int> serveJetConversion(int argc, char** argv)
{
    if (argc != 4 || qstrcmp(argv[1], verb) != 0)
        return {};
    QByteArray answer;
    int code = EXIT_SUCCESS;
    {
        // libmdb prints what it finds wrong in a file, pages of it in hex, on the stream that carries the answer.
        const OutputSilenced library;
        try {
            const QStringList renumbered =
                copyTables(QFile::decodeName(argv[2]), QFile::decodeName(argv[3])).renumberedTables;
            if (!renumbered.isEmpty())
                answer = renumberedAnswer + renumbered.join(u',').toUtf8();
        } catch (const CopyNotWritten& failure) {
            answer = failure.what();
            code = copyNotWritten;
        } catch (const Failure& failure) {
            answer = failure.what();
            code = EXIT_FAILURE;
        } catch (const std::exception&) {
            // Such as running out of memory: the library's words, not the user's.
            code = EXIT_FAILURE;
        }
    }
    std::fputs(answer.constData(), stdout);
    std::fflush(stdout);
    return code;
}

} // namespace pekova
