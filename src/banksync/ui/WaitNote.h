#pragma once

#include <QBasicTimer>
#include <QFrame>

class QLabel;

namespace pekova {

/// A strip under the ledger that says what the outside programs of a reconciliation are doing while the window waits
/// for them, with full stops that come one by one after the words.
class WaitNote : public QFrame {
public:
    WaitNote();

    void say(const QString& caption);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QLabel* caption_;
    QLabel* points_;
    QBasicTimer step_;
    /// None to four.
    int pointsCount_ = 0;
};

} // namespace pekova
