#pragma once

#include "platform/Literals.h"

#include <QBoxLayout>
#include <QDialog>
#include <QFormLayout>
#include <QPushButton>

#include <vector>

namespace pekova {

/// The frame of every dialog: a body above a row of buttons. Escape and the close box are Cancel. To check the input
/// before closing, override accept() and call Dialog::accept() when all is well.
class Dialog : public QDialog {
    Q_OBJECT

public:
    Dialog(QWidget* parent, const QString& name, const QString& title);

    QVBoxLayout* body() const { return body_; }
    /// Adds a block of labelled fields to the body.
    QFormLayout* addForm();

    /// The highlighted button that Enter presses. It calls accept().
    QPushButton* addOk(const QString& caption = u"אישור"_s, const QString& name = u"cmdOK"_s);
    /// It calls reject(), and takes no focus from a field that would complain on being left.
    QPushButton* addCancel(const QString& caption = u"ביטול"_s, const QString& name = u"cmdCancel"_s);
    void addOkCancel();
    /// A further button in the row; they stand in the order in which they were added.
    QPushButton* addButton(const QString& name, const QString& caption, const QString& glyph = {});
    /// A button at the other end of the row.
    QPushButton* addSideButton(const QString& name, const QString& caption, const QString& glyph = {});
    /// Stands the row's buttons in its middle rather than at its end.
    void centreButtons();
    /// Highlights a button and lets Enter press it.
    static void makeDefault(QPushButton* button);

    /// Opens beside a field rather than in the middle of its window: level with its top, and ending at the left of
    /// the field's button (the field itself where it has none).
    void placeBeside(const QWidget* anchor);
    /// Opens to the left of a grid's cell, level with its top; raised where it would pass the bottom of the cell's
    /// window, keeping 1,000 twips of it beside the cell.
    void placeLeftOfCell(const QWidget* cell);
    /// Tab goes through these in this order, whatever order their fields and buttons were added in.
    void keepTabOrder(std::vector<QWidget*> order) { tabOrder_ = std::move(order); }
    /// Shows it modally. True when it was accepted.
    bool run() { return exec() == Accepted; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QVBoxLayout* body_;
    QWidget* footer_;
    QHBoxLayout* buttons_;
    int sideButtons_ = 0;
    std::vector<QWidget*> tabOrder_;
};

/// Brings a window in front of the others, also when it was minimised.
void bringSelfToTop(QWidget* window);

} // namespace pekova
