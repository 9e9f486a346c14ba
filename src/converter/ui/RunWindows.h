#pragma once

#include "converter/RunDisplay.h"

#include <QElapsedTimer>

#include <memory>

class QDialog;
class QLabel;
class QProgressBar;
class QWidget;

namespace pekova {

/// The progress, connecting and countdown windows of one conversion run.
class RunWindows : public RunDisplay {
public:
    explicit RunWindows(QWidget* owner);
    ~RunWindows() override;

    void showConnecting(bool isShown) override;
    void showProgress(const QString& source, int percent) override;
    void hideProgress() override;
    void notify(const Notice& notice) override;

private:
    QWidget* owner_;
    std::unique_ptr<QDialog> connecting_;
    std::unique_ptr<QDialog> processing_;
    QLabel* currentFile_;
    QProgressBar* bar_;
    QElapsedTimer sinceLastPaint_;
};

} // namespace pekova
