#pragma once

#include "classification/Kind.h"

#include <vector>

namespace pekova {

class DataFile;
class Prompts;

inline constexpr int noColour = -1;
/// The number of each side's first category, which holds its undefined type.
inline constexpr int firstExpenseType = 100000;
inline constexpr int firstIncomeType = 500000;
/// How a category stores its side.
inline constexpr int incomeInOut = 1;
inline constexpr int expenseInOut = 2;

/// Colours are as stored: red in the low byte, and `noColour` for none.
struct KindRecord {
    Kind id;
    QString name;
    bool isOpenInvoice = false;
    bool isForecast = false;
    int foreColor = noColour;
    int backColor = noColour;
};

struct TypeCategory {
    int num = 0;
    QString name;
    Side side = Side::Expense;
};

struct TypeRecord {
    int num = 0;
    QString name;
    int categoryNum = 0;
    Side side = Side::Expense;
    int foreColor = noColour;
    int backColor = noColour;
    /// As the file stores it: an apostrophe where the name above has a back-quote.
    QString storedName;
};

/// By the range that the number lies in; empty for a line without a type.
std::optional<Side> sideOfType(int typeNum);

/// The kinds and types of one file. The lookups rely on the order of the lists.
struct Classification {
    /// Incomes first.
    std::vector<KindRecord> kinds;
    /// Both by number, which puts expenses first.
    std::vector<TypeCategory> categories;
    std::vector<TypeRecord> types;

    static Classification load(const DataFile& file);

    /// Each gives null for what the lists lack.
    const KindRecord* findKind(Kind kind) const;
    const TypeRecord* findType(int typeNum) const;
    const TypeCategory* findCategory(int categoryNum) const;

    bool hasKind(Kind kind) const { return findKind(kind); }
    bool hasTypes() const { return !types.empty(); }
    QString kindName(Kind kind) const;
    /// The type's name, when asked for with its category's before it.
    QString typeText(int typeNum, bool withCategory) const;
    /// Whose category a missing type is shown under: by the first digit of its number, not by its range, a number that
    /// begins with 1 takes the first expense type, and any other number, -1 too, the type 500001.
    const TypeRecord* standInType(int typeNum) const;
    int undefinedType(Side side) const;
};

/// Tells the user of a file that has no categories or no types. Only a merged file may lack them. `where` ends the
/// message, to name one of several files; a title, where given, replaces the usual one.
void reportMissingTypes(const Classification& lists, Prompts& prompts, const QString& where = {},
                        const QString& title = {});

} // namespace pekova
