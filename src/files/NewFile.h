#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace pekova {

struct NewFile {
    QString path;
    /// The bank's place in banks().
    std::optional<int> bank;
    QString currency;
    int days = 0;
    double credit = 0;
    /// A higher credit line, from the day of creation on.
    std::optional<double> secondCredit;
    bool syncsClassification = false;
    QString password;
};

/// Makes the file from the template, whole or not at all, and never over another. Throws Failure.
void createDataFile(const NewFile& wanted, QDate today);

} // namespace pekova
