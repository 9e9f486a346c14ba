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
    /// Lays the sums over the top edge of `host`, a strip as wide as the window under the grid, in place of a strip of
    /// their own; with none, they come back to the parent they were made with, where its layout gives them a place.
    void standOn(QWidget* host);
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
    QWidget* home_;
    QPointer<QBoxLayout> titleRow_;
    QSpacerItem* captionRoom_ = nullptr;
};

} // namespace pekova
