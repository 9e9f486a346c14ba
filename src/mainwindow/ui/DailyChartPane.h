#pragma once

#include <QVariantAnimation>
#include <QWidget>

class QBoxLayout;
class QHeaderView;
class QLabel;
class QSlider;

class QPushButton;

namespace pekova {

class ChartView;
class DailySummary;

/// The balance chart of a daily summary around one day, with its span and its print button. The summary must outlive
/// it.
class DailyChartPane : public QWidget {
    Q_OBJECT

public:
    static constexpr int usualSpan = 60;

    DailyChartPane(const DailySummary& summary, int span);

    /// Lines the strip of its title and span up with this header row of the table beside it, whose top is its own.
    void standBeside(QHeaderView& header);

    void showAround(int day);
    /// Draws the chart around the day only when it is drawn around another: the grids call this on every move.
    void scrollTo(int day);
    /// The chart's print picture is as wide as the chart on the screen and 300 pixels taller.
    QSize printedSize() const;

signals:
    /// The receiver is expected to call showAround; the chart then glides there.
    void dayClicked(int day);
    void spanChanged(int span);
    /// The pointer moved away from a point's tip, and the chart is drawn without it.
    void tipLeft();
    void printClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void draw(int day);
    void showSpan();
    void pointClicked(int index);
    void putPointerOnDay();

    const DailySummary& summary_;
    /// The strip of the title, which the span stands on.
    QLabel* title_;
    /// The widest title's text.
    int titleWidth_ = 0;
    ChartView* view_;
    QSlider* span_;
    QLabel* least_;
    QLabel* most_;
    /// Over the chart, near its top right corner.
    QPushButton* print_;
    QBoxLayout* spanRow_;
    QHeaderView* header_ = nullptr;
    QVariantAnimation glide_;
    int day_ = 0;
    /// The day of the last drawing, which a glide moves on its way.
    int drawnDay_ = 0;
};

} // namespace pekova
