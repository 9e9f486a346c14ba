#pragma once

#include <QString>

#include <vector>

namespace pekova {

struct Bank {
    /// The bank's name towards the downloader and in the names of its tables.
    QString key;
    QString name;
};

/// A data file stores its bank in defaults.iBank as its place here plus one; 0 is no bank.
const std::vector<Bank>& banks();
/// The stored iBank of a demonstration file, which carries its bank's rows itself.
inline constexpr int storedDemoBank = 99;

} // namespace pekova
