#pragma once

#include "converter/RunDisplay.h"
#include "widgets/Dialog.h"

namespace pekova {

/// A message whose first button counts down. When the count runs out the dialog closes and no button is pressed, so a
/// question that nobody answered is never taken for a yes.
class CountdownDialog : public Dialog {
public:
    /// With a subject it is a question about that subject, accepted only by its Yes.
    CountdownDialog(const Notice& notice, QWidget* parent, const std::optional<QString>& subject = {});

private:
    void showCount();

    const bool isQuestion_;
    int secondsLeft_ = 10;
    QPushButton* ok_;
};

} // namespace pekova
