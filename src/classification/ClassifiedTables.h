#pragma once

#include <QStringView>

#include <array>

namespace pekova {

/// The tables whose rows carry a kind and a type: the ledger, its history and the details of its summary lines.
inline constexpr std::array classifiedTables{u"pekova", u"pekovaH", u"pekova_summary_details"};

/// A column that names a kind, and the column beside it that names a type, if there is one.
struct ClassifiedColumns {
    QStringView table;
    QStringView kind = u"kind";
    QStringView type = u"TypeNum";
};

/// Every column that names a kind: those of the lines, and those of what makes lines (recurring transactions and import
/// definitions), which go on using kinds and types before any line has them.
inline constexpr std::array<ClassifiedColumns, 8> classifiedColumns{{{classifiedTables[0]},
                                                                     {classifiedTables[1]},
                                                                     {classifiedTables[2]},
                                                                     {u"ConstantLines"},
                                                                     {u"HHHFiles", u"KindIn", u"TypeNumIn"},
                                                                     {u"HHHFiles", u"KindOut", u"TypeNumOut"},
                                                                     {u"HHHFiles", u"TzefiKindIn", {}},
                                                                     {u"HHHFiles", u"TzefiKindOut", {}}}};

} // namespace pekova
