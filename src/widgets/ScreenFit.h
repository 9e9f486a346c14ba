#pragma once

#include <QSize>

class QApplication;
class QWidget;

namespace pekova {

/// From then on, every window of the program opens no larger than the free part of its screen, frame included, and
/// within it. Windows keep the sizes they ask for where these fit.
void fitWindowsToTheirScreens(QApplication& application);

/// The wanted size of the window, bounded by the free part of its screen less the window's frame.
QSize fittingSize(const QWidget& window, QSize wanted);

} // namespace pekova
