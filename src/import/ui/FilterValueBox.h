#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace pekova {

/// A filter's values. The box keeps one line's place among the fields, and while it has the focus it grows to several
/// lines over what lies below it; the box that it then covers is hidden.
class FilterValueBox : public QWidget {
    Q_OBJECT

public:
    /// The box is drawn on the fields' own widget, which holds the layout that places it.
    FilterValueBox(const QString& name, QWidget* fields);

    QString text() const;
    void setText(const QString& text);
    QPlainTextEdit& edit() const { return *edit_; }
    void setCovered(FilterValueBox* covered) { covered_ = covered; }

    QSize sizeHint() const override;

signals:
    void textChanged();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QPlainTextEdit* edit_;
    FilterValueBox* covered_ = nullptr;
};

} // namespace pekova
