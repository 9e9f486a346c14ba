#include "workbook/Container.h"

#include "platform/Failure.h"

// GLib uses this word as a name.
#undef signals
#include <gsf/gsf.h>

#include <memory>

namespace pekova::container {
namespace {

struct Unref {
    void operator()(void* object) const { g_object_unref(object); }
};
template <typename Object>
using Owned = std::unique_ptr<Object, Unref>;

} // namespace

std::optional<QByteArray> readCompoundStream(const QByteArray& file, const char* name)
{
    const Owned<GsfInput> whole(
        gsf_input_memory_new(reinterpret_cast<const guint8*>(file.constData()), file.size(), false));
    const Owned<GsfInfile> folder(gsf_infile_msole_new(whole.get(), nullptr));
    const Owned<GsfInput> stream(folder ? gsf_infile_child_by_name(folder.get(), name) : nullptr);
    const gsf_off_t size = stream ? gsf_input_size(stream.get()) : 0;
    if (size <= 0 || size > file.size())
        return {};
    QByteArray content(size, '\0');
    if (!gsf_input_read(stream.get(), content.size(), reinterpret_cast<guint8*>(content.data())))
        return {};
    return content;
}

QByteArray compoundFile(const char* streamName, std::initializer_list<QByteArrayView> pieces)
{
    const Owned<GsfOutput> memory(gsf_output_memory_new());
    const Owned<GsfOutfile> file(gsf_outfile_msole_new(memory.get()));
    const Owned<GsfOutput> stream(gsf_outfile_new_child(file.get(), streamName, false));
    const auto write = [&](QByteArrayView piece) {
        return gsf_output_write(stream.get(), piece.size(), reinterpret_cast<const guint8*>(piece.data()));
    };
    if (!std::ranges::all_of(pieces, write) || !gsf_output_close(stream.get()) ||
        !gsf_output_close(GSF_OUTPUT(file.get())))
        throw Failure(u"לא ניתן לבנות את חוברת העבודה."_s);
    return {reinterpret_cast<const char*>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()))),
            qsizetype(gsf_output_size(memory.get()))};
}

} // namespace pekova::container
