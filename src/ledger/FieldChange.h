#pragma once

#include "ledger/LedgerSession.h"

namespace pekova {

/// Works out what one entered value makes of a line, with the checks and the questions on the way. It stores nothing:
/// a result of Stored says that line() is to be stored.
class FieldChange {
public:
    FieldChange(const LedgerSession& session, Line line, bool isPending);

    EditResult setText(LedgerColumn column, const QString& text);
    EditResult setType(int typeNum);
    /// Both amounts, the kind and the type as the given line has them.
    EditResult putBackSides(const Line& before);
    const Line& line() const { return line_; }

private:
    EditResult setColumn(LedgerColumn column, const QString& text);
    EditResult setKind(const QString& text);
    std::optional<QString> sideRefusal(Side side) const;
    EditResult setDate(const QString& text);
    EditResult setRefDate(const QString& text);
    EditResult setAmount(Side side, const QString& text);
    EditResult setFreeText(QString& field, const QString& text, LedgerColumn column);
    void fitTypeTo(Side side);
    bool mayTouchHistory() const;
    bool mayMoveResetBalance(OptionalDate date, const QString& title = {}) const;
    EditResult refuse(const QString& message) const;

    const LedgerSession& session_;
    Prompts& prompts_;
    Line line_;
    bool isPending_;
    /// Whether the pairing rules look at the line once the value is taken.
    bool pairs_ = true;
};

/// What a text that is no number is refused with.
QString notANumberMessage(Side side);

/// The longest reference, detail or comment that a line holds.
inline constexpr int longestText = 150;
/// A longer text of the column is cut to that length, after the user was told.
void cutLongText(QString& text, LedgerColumn column, Prompts& prompts);

} // namespace pekova
