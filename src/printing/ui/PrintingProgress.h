#pragma once

#include "widgets/ProgressRing.h"

#include <QLabel>

#include <memory>

namespace pekova {

/// The progress of a print, with a notice that Esc cancels it: in the window's own display where there is one, else a
/// ring with the notice beneath it.
class PrintingProgress {
public:
    PrintingProgress(QWidget* window, ProgressDisplay display);
    ~PrintingProgress();
    PrintingProgress(const PrintingProgress&) = delete;
    PrintingProgress& operator=(const PrintingProgress&) = delete;

    /// False once the user has pressed Esc.
    bool step(int done, int total);

private:
    ProgressDisplay display_;
    ProgressRing ring_;
    std::unique_ptr<QLabel> notice_;
};

} // namespace pekova
