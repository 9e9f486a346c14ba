#pragma once

#include <QFrame>
#include <QPointer>

class QBoxLayout;
class QLabel;
class QSpacerItem;

namespace pekova {

class GridView;

/// An income and an expense sum that stay under their columns of a grid, with a caption before them.
class TotalsStrip : public QFrame {
    Q_OBJECT

public:
    struct Names {
        QString income;
        QString expense;
        QString caption;
    };

    static constexpr int heightPixels = 24;

    /// Starts hidden. The columns are those of the ledger.
    TotalsStrip(GridView& grid, const Names& names, QWidget* parent = nullptr);

    void showSums(const QString& caption, double income, double expense);
    /// Lays the sums over the lower edge of `title`, the strip above the grid, in place of a strip of their own. The
    /// caption then stands at the title's left end, and what its row lays out there moves over for it.
    void standInside(QWidget& title);
    /// How the sums stand on a strip of the window.
    enum class Stand {
        /// Over its top edge, above what it shows.
        OverTopEdge,
        /// Across its middle, beneath what it shows: its own texts stay whole where a sum reaches them.
        BeneathMiddle
    };
    /// Lays the sums on `host`, a strip as wide as the window under the grid, in place of a strip of their own.
    void standOn(QWidget& host, Stand stand);
    /// Empties and hides it.
    void clear();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeLabels();
    void fitTitle();
    void fitHost();
    void makeRoomForCaption();

    const GridView& grid_;
    QLabel* income_;
    QLabel* expense_;
    QLabel* caption_;
    QWidget* title_ = nullptr;
    QPointer<QWidget> host_;
    Stand stand_ = Stand::OverTopEdge;
    QPointer<QBoxLayout> titleRow_;
    QSpacerItem* captionRoom_ = nullptr;
};

} // namespace pekova
