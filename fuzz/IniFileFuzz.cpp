// INI files as other programs and older versions leave them, read and then changed.

#include "FuzzInput.h"

#include "platform/Failure.h"
#include "platform/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pekova;
    // The first line is a value to store, the rest is the file.
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const qsizetype end = bytes.indexOf('\n');
    const QString value = QString::fromUtf8(bytes.first(end < 0 ? 0 : end));
    IniFile ini(fuzz::inputFile(bytes.sliced(end + 1), u"input.ini"_s));

    const QStringList sections = ini.sections();
    for (const QString& section : sections)
        for (const auto& [key, found] : ini.entries(section))
            ini.find(section, key);

    const QString section = sections.isEmpty() ? u"new"_s : sections.last();
    const QString other = sections.isEmpty() ? QString() : sections.first();
    const IniFile::Entries untouched = ini.entries(other);
    try {
        ini.setValue(section, u"key"_s, value);
        QString stored = value;
        stored.replace(u'\r', u' ').replace(u'\n', u' ');
        fuzz::require(ini.value(section, u"key"_s) == stored, "a stored value reads back");
        if (other.compare(section, Qt::CaseInsensitive) != 0)
            fuzz::require(ini.entries(other) == untouched, "storing a value leaves other sections alone");
        ini.removeKey(section, u"key"_s);
        ini.removeSection(section);
    } catch (const Failure&) {
    }
    return 0;
}
