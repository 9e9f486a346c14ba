#pragma once

// QTest's keys and clicks, for what support/Windows.h does not cover. QTest offers them only under these names, which
// the build leaves undefined for the sake of its precompiled headers.
#define QT_GUI_LIB
#define QT_WIDGETS_LIB

#include <QTest>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
