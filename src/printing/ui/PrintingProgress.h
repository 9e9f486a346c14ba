#pragma once

#include "widgets/ProgressRing.h"

#include <QLabel>

#include <memory>

namespace pekova {

/// The progress ring of a print, with a notice that Esc cancels it.
class PrintingProgress {
public:
    explicit PrintingProgress(QWidget* window);

    /// False once the user has pressed Esc.
    bool step(int done, int total);

private:
    ProgressRing ring_;
    std::unique_ptr<QLabel> notice_;
};

} // namespace pekova
