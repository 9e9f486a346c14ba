#include "workbook/Container.h"

#include "platform/Failure.h"

#include <QList>

// GLib uses this word as a name.
#undef signals
#include <gsf/gsf.h>

#include <memory>

namespace pekova::container {
namespace {

constexpr gsf_off_t largestMember = gsf_off_t(1) << 30;

struct Unref {
    void operator()(void* object) const { g_object_unref(object); }
};
template <typename Object>
using Owned = std::unique_ptr<Object, Unref>;

std::optional<QByteArray> readMember(const QByteArray& file, GsfInfile* (*open)(GsfInput*, GError**),
                                     const QByteArray& path)
{
    const Owned<GsfInput> whole(
        gsf_input_memory_new(reinterpret_cast<const guint8*>(file.constData()), file.size(), false));
    Owned<GsfInput> member(GSF_INPUT(open(whole.get(), nullptr)));
    for (const QByteArray& name : path.split('/'))
        if (member)
            member.reset(GSF_IS_INFILE(member.get())
                             ? gsf_infile_child_by_name(GSF_INFILE(member.get()), name.constData())
                             : nullptr);
    if (!member || gsf_input_size(member.get()) <= 0 || gsf_input_size(member.get()) > largestMember)
        return {};
    QByteArray content(gsf_input_size(member.get()), Qt::Uninitialized);
    if (!gsf_input_read(member.get(), content.size(), reinterpret_cast<guint8*>(content.data())))
        return {};
    return content;
}

} // namespace

std::optional<QByteArray> readCompoundStream(const QByteArray& file, const char* name)
{
    return readMember(file, gsf_infile_msole_new, name);
}

std::optional<QByteArray> readZipMember(const QByteArray& file, const QByteArray& path)
{
    return readMember(file, gsf_infile_zip_new, path);
}

QByteArray compoundFile(const char* streamName, const QByteArray& content)
{
    const Owned<GsfOutput> memory(gsf_output_memory_new());
    const Owned<GsfOutfile> file(gsf_outfile_msole_new(memory.get()));
    const Owned<GsfOutput> stream(gsf_outfile_new_child(file.get(), streamName, false));
    if (!gsf_output_write(stream.get(), content.size(), reinterpret_cast<const guint8*>(content.constData())) ||
        !gsf_output_close(stream.get()) || !gsf_output_close(GSF_OUTPUT(file.get())))
        throw Failure(u"לא ניתן לבנות את חוברת העבודה."_s);
    return {reinterpret_cast<const char*>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()))),
            qsizetype(gsf_output_size(memory.get()))};
}

} // namespace pekova::container
