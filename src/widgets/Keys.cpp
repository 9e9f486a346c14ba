#include "widgets/Keys.h"

#include <QKeyEvent>

namespace pekova {

Qt::Key physicalKey(const QKeyEvent& event)
{
    // The Latin key under each Hebrew letter, from alef to tav with the final forms.
    constexpr std::string_view latin = "TCDSVUZJYHLFKONIBXG;P.MERA,";
    constexpr int alef = 0x05d0;
    // A Hebrew layout has punctuation on Q and W, so only the scan code tells them from the real punctuation keys.
    constexpr quint32 scanCodeOfQ = 24;
    constexpr quint32 scanCodeOfW = 25;
    // And it has its comma on the apostrophe's key.
    constexpr quint32 scanCodeOfApostrophe = 48;

    const int key = event.key();
    if (key >= alef && key < alef + int(latin.size()))
        return Qt::Key(latin[key - alef]);
    if (key == Qt::Key_Slash && event.nativeScanCode() == scanCodeOfQ)
        return Qt::Key_Q;
    if (key == Qt::Key_Apostrophe && event.nativeScanCode() == scanCodeOfW)
        return Qt::Key_W;
    if (key == Qt::Key_Comma && event.nativeScanCode() == scanCodeOfApostrophe)
        return Qt::Key_Apostrophe;
    return key == Qt::Key_Enter ? Qt::Key_Return : Qt::Key(key);
}

bool isShortcut(const QKeyEvent& event, QKeyCombination shortcut)
{
    const auto modifiers = event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    return physicalKey(event) == shortcut.key() && modifiers == shortcut.keyboardModifiers();
}

bool givesCharacter(const QKeyEvent& event)
{
    const bool isControl = (event.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    const Qt::Key key = physicalKey(event);
    return !event.text().isEmpty() || (isControl && key >= Qt::Key_A && key <= Qt::Key_Z);
}

} // namespace pekova
