// The child's side of a Jet conversion, which the program runs in a process of its own when the user opens a Jet
// file: every table read through libmdb and copied into a new data file. Whatever the file holds, the child ends with
// an exit code, and one that says it succeeded has written a sound data file. libmdb is not built with the
// sanitizers: what goes wrong inside it shows only as a crash, which the program meets as a child that died.

#include "FuzzInput.h"

#include "core/DataFile.h"
#include "core/JetConversion.h"
#include "platform/JetReader.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pekova;
    const QString source = fuzz::inputFile(fuzz::bytesOf(data, size), u"input.qdlx"_s);
    // The program converts only what bears the signature; anything else it opens as a data file.
    if (!isJetFile(source))
        return 0;
    const QString target = fuzz::emptyFolder(u"converted"_s) + u"/converted.qdlx"_s;
    QByteArray arguments[] = {"Pekova", "--convert-jet", QFile::encodeName(source), QFile::encodeName(target)};
    char* argv[] = {arguments[0].data(), arguments[1].data(), arguments[2].data(), arguments[3].data()};
    const std::optional<int> code = serveJetConversion(int(std::size(argv)), argv);
    fuzz::require(code.has_value(), "the child takes the conversion");
    if (*code == EXIT_SUCCESS) {
        const DataFile converted(target, DataFile::Access::ReadOnly);
        fuzz::require(converted.value<QString>(u"PRAGMA integrity_check"_s) == u"ok"_s,
                      "a conversion that succeeded wrote a sound file");
    }
    return 0;
}
