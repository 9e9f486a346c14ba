#pragma once

#include "classification/Kind.h"
#include "view/SearchedGrid.h"

#include <QStackedWidget>

class QLineEdit;

namespace pekova {

class DateBox;
class KindBox;
class LedgerSession;
class TypeBox;

/// The value to find or to put in its place, in the sort of box that its column needs.
class SearchField : public QStackedWidget {
    Q_OBJECT

public:
    /// Without a session it takes only text.
    SearchField(const QString& name, const LedgerSession* session);

    /// A text goes on into the new box, where that can hold it.
    void setContent(SearchedColumn::Content content);
    /// Whose types are offered.
    void setSide(Side side);
    /// Of the plain text box: as the column's own cells are typed.
    void setTextDirection(Qt::LayoutDirection direction);

    QString text() const;
    void setText(const QString& text);
    std::optional<int> typeNum() const;
    /// Rewrites the text as lines hold such a value: dates in full, kinds sign first, and no apostrophes.
    void tidy();
    /// Selects its text too.
    void takeFocus();

signals:
    void changed();
    /// Enter was pressed in the box.
    void entered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* box() const;

    QLineEdit* textBox_;
    DateBox* dateBox_ = nullptr;
    KindBox* kindBox_ = nullptr;
    TypeBox* typeBox_ = nullptr;
    /// The text of the other boxes while the type box shows.
    QString textKeptByType_;
};

} // namespace pekova
