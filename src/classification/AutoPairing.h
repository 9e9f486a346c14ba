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
    /// The field that the user chose, which is remembered while pairing is off.
    Method chosenField = Method::Off;

    static AutoPairing load(const DataFile& file);

    /// What the first rule with exactly that text and side gives, without a kind or a type that the lists lack.
    Pairing pairingFor(const QString& detail, const QString& comment, Side side, const Classification& lists) const;
    /// As the whole-file pass decides: case is ignored and the last rule wins. For a line that goes to another file.
    static Pairing pairingInFile(const DataFile& file, const QString& detail, const QString& comment, Side side);
    /// The start of a rule for such a line; empty while no field was chosen.
    std::optional<AutoPairRule> ruleFor(const QString& detail, const QString& comment, Side side) const;
};

/// What keeps a rule from being saved.
struct RuleFault {
    enum class Where { Whole, Kind, Type };

    Where where;
    QString message;
};
std::optional<RuleFault> findFault(const AutoPairRule& rule);

/// The rules in the order of their table.
std::vector<AutoPairRule> readAutoPairRules(const DataFile& file);
void saveAutoPairRules(DataFile& file, const std::vector<AutoPairRule>& rules);
void saveAutoPairMethod(DataFile& file, AutoPairing::Method field, bool isOn);

/// Gives every line of the ledger, its history and its summary details what the rules say, when pairing is on.
void applyAutoPairs(DataFile& file);

} // namespace pekova
