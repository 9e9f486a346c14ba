#pragma once

#include <QApplication>

namespace pekova {

/// The application object of all three programs and of the tests: Hebrew, right to left, in the theme.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
};

} // namespace pekova
