#include "widgets/KeyboardLayout.h"

#include "core/Settings.h"

#include <QGuiApplication>

// Last, because its macros collide with Qt's names.
#include <X11/XKBlib.h>

namespace pekova {
namespace {

constexpr char firstGroupProperty[] = "firstKeyboardGroup";

Display* display()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

/// The layout in which the key of the Latin A gives that symbol.
std::optional<int> groupThatTypes(KeySym symbol)
{
    constexpr KeyCode keyOfA = 38;
    for (int group = 0; group < XkbNumKbdGroups; ++group)
        if (XkbKeycodeToKeysym(display(), keyOfA, group, 0) == symbol)
            return group;
    return {};
}

void lockGroup(int group)
{
    XkbLockGroup(display(), XkbUseCoreKbd, group);
    XSync(display(), False);
}

} // namespace

void setKeyboardLayout(KeyboardLayout layout)
{
    constexpr KeySym shin = 0x0cf9;
    const auto group = display() ? groupThatTypes(layout == KeyboardLayout::Hebrew ? shin : 'a') : std::nullopt;
    if (!group)
        return;
    XkbStateRec state{};
    if (!qApp->property(firstGroupProperty).isValid() && XkbGetState(display(), XkbUseCoreKbd, &state) == Success)
        qApp->setProperty(firstGroupProperty, int(state.group));
    lockGroup(*group);
}

void setEditingLayout(const Settings& settings)
{
    const QString language = settings.value("misc", "PekovaLanguage", "עברית");
    if (language == u"עברית")
        setKeyboardLayout(KeyboardLayout::Hebrew);
    else if (language == u"אנגלית")
        setKeyboardLayout(KeyboardLayout::English);
}

bool typesInEnglish(const Settings& settings)
{
    return settings.value("misc", "PekovaLanguage", "עברית") == u"אנגלית";
}

void restoreKeyboardLayout()
{
    if (const QVariant first = qApp->property(firstGroupProperty); first.isValid())
        lockGroup(first.toInt());
}

} // namespace pekova
