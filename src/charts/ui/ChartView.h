#pragma once

#include "charts/Chart.h"

#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <concepts>
#include <memory>

namespace pekova {

/// Shows any chart, with a tip for the item on which the pointer rests.
class ChartView : public QWidget {
    Q_OBJECT

public:
    enum class Appearance { AtOnce, Growing };

    explicit ChartView(QWidget* parent = nullptr);

    template <std::derived_from<Chart> Kind>
    void setChart(Kind chart, Appearance appearance = Appearance::AtOnce)
    {
        replaceChart(std::make_unique<Kind>(std::move(chart)), appearance);
    }

    /// Null before the first chart.
    const Chart* chart() const { return chart_.get(); }
    /// Empty while no tip is shown.
    QString tipText() const { return tip_ ? tip_->text : QString(); }
    void hideTip();

    QSize sizeHint() const override { return {420, 204}; }

signals:
    /// A click on a point, bar or slice, with the index of its tip.
    void itemClicked(int index);
    /// The pointer moved away from the point whose tip was shown, which is gone.
    void tipLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void replaceChart(std::unique_ptr<Chart> chart, Appearance appearance);
    void showTip();
    void paintTip(QPainter& painter) const;

    std::unique_ptr<Chart> chart_;
    std::optional<ChartTip> tip_;
    std::optional<QPointF> pointer_;
    QTimer rest_;
    QVariantAnimation growth_;
};

} // namespace pekova
