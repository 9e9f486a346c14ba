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
/// The iBank of a file whose bank rows come from a file of the customer.
inline constexpr int bankOfCustomerFile = 99;

} // namespace pekova
