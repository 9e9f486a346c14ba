// The decoders of Windows-1255, UTF-8 and DOS Hebrew, and the mending of Hebrew that passed a wrong code page.

#include "FuzzInput.h"

#include "converter/HebrewText.h"
#include "platform/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pekova;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString text = decodeText(bytes);
    fuzz::require(decodeText(encodeText(text)) == text, "a decoded text is written so that it reads back the same");
    fuzz::require(decodeText(dosHebrewToWindows(bytes)).size() <= bytes.size(), "DOS Hebrew keeps one byte a letter");

    const QString reversed = reverseHebrewText(text);
    fuzz::require(reversed.size() <= text.size(), "reversing only drops padding");
    repairCrtvText(text);
    repairRivhitText(text);
    repairEruitText(text);
    return 0;
}
