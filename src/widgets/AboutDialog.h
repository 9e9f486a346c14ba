#pragma once

class QString;
class QWidget;

namespace pekova {

/// `version` is the program's, as the opening window and the updates give it.
void showAbout(QWidget* parent, const QString& version);

} // namespace pekova
