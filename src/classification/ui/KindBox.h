#pragma once

#include "classification/Classification.h"

#include <QLineEdit>

namespace pekova {

/// A field for a kind, typed or picked with a double-click.
class KindBox : public QLineEdit {
    Q_OBJECT

public:
    struct Options {
        /// "+5" rather than "5+". Either way the sign is drawn on the left of the number.
        bool signFirst = true;
        /// A number without a sign is an income kind; with this, only when it has one digit.
        bool bareDigitOnly = false;
        /// At most this many characters are typed; a picked kind is shown whole. None: no limit.
        int typedLength = 0;
        /// A button in the box opens the picker too.
        bool pickerButton = true;
    };

    /// The lists must outlive the box.
    KindBox(const QString& name, const Classification& lists, Options options, QWidget* parent = nullptr);

    /// Empty when the text is not a kind of the lists.
    std::optional<Kind> kind() const;
    /// The kind that the text names, whether or not the lists have it; a bare number is an income kind.
    std::optional<Kind> typedKind() const;
    void setKind(std::optional<Kind> kind);

    /// Is asked about each picked kind. When it refuses, having told the user why, the picker opens again.
    void setPickCheck(std::function<bool(Kind)> accepts) { accepts_ = std::move(accepts); }
    /// Is asked before the picker opens. When it refuses, having told the user why, none opens.
    void setOpenCheck(std::function<bool()> mayOpen) { mayOpen_ = std::move(mayOpen); }
    /// Asks the open check, which says why when it refuses.
    bool mayPick() const { return !mayOpen_ || mayOpen_(); }
    void pick();

signals:
    /// The picker is about to open.
    void aboutToPick();
    void picked(pekova::Kind kind);
    /// The user went on to another field. A known kind has been rewritten in the box's form by then.
    void left();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    const Classification* lists_;
    const Options options_;
    std::function<bool(Kind)> accepts_;
    std::function<bool()> mayOpen_;
};

} // namespace pekova
