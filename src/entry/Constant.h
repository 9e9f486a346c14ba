#pragma once

#include "ledger/Line.h"

#include <QStringList>

#include <map>
#include <vector>

namespace pekova {

class DataFile;

inline const QString dailyStep = u"יום"_s;
inline const QString monthlyStep = u"חודש"_s;

/// A recurring transaction: one row of ConstantLines.
struct Constant {
    /// What each of its lines holds. Its date starts the series, and `clNum` is the transaction's number once stored.
    Line line;
    OptionalDate toDate;
    /// One of stepNames(), which are stored as they are shown.
    QString steps = monthlyStep;
    bool isEndOfMonth = false;
    bool isConfirmIncrementing = false;
    bool isCommentIncrementing = false;
    /// Otherwise only its lines are written, and nothing ties them together.
    bool saveInDB = true;
};

QStringList stepNames();
/// The date that many steps later; a short month lowers the day. Throws Failure for an unknown step.
QDate addSteps(QDate date, const QString& step, int count = 1);
QDate lastDayOfMonth(QDate date);
/// The end date that gives the series that many lines. None where the end of month gathers the lines of several steps
/// onto one day: an end date can then take in only all of a month's lines or none of them.
OptionalDate endDateForCount(const Constant& constant, int count);

/// By their dates, details and amounts.
std::vector<Constant> readConstants(const DataFile& file);
/// Inserts or updates its row, and gives its number.
qint64 storeConstant(DataFile& file, const Constant& constant);
/// Removes the row; the lines that are left belong to no transaction.
void forgetConstant(DataFile& file, qint64 number);
/// By the transaction's number: the average of its last three lines before the reset date, in whole numbers.
std::map<qint64, qint64> recentAverages(const DataFile& file, OptionalDate resetDate);

} // namespace pekova
