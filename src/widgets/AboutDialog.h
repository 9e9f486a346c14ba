#pragma once

class QWidget;

namespace pekova {

void showAbout(QWidget* parent);

} // namespace pekova
