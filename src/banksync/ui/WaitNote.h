#pragma once

#include <QFrame>

class QLabel;

namespace pekova {

/// A strip under the ledger that says what the outside programs of a reconciliation are doing while the window waits
/// for them.
class WaitNote : public QFrame {
public:
    WaitNote();

    void say(const QString& caption);

private:
    QLabel* caption_;
};

} // namespace pekova
