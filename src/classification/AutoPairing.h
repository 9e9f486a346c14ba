#pragma once

#include "classification/Classification.h"

namespace pekova {

/// What a rule gives a line; either half may be missing.
struct Pairing {
    std::optional<Kind> kind;
    std::optional<int> typeNum;
};

struct AutoPairRule {
    QString fldText;
    Side side = Side::Expense;
    Pairing gives;
};

/// A file's rules for classifying a line by its text.
struct AutoPairing {
    enum class Method { Off, Details, Comments };

    Method method = Method::Off;
    /// By their texts.
    std::vector<AutoPairRule> rules;

    static AutoPairing load(const DataFile& file);

    /// What the first rule with exactly that text and side gives, without a kind or a type that the lists lack.
    Pairing pairingFor(const QString& detail, const QString& comment, Side side, const Classification& lists) const;
};

} // namespace pekova
