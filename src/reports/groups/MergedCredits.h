#pragma once

#include "accounts/MergedAccounts.h"

namespace pekova {

/// The credit of all the accounts as that of one file: a period for each stretch between two starts or ends, in whole
/// numbers. Currencies are converted at the rates of the day; the factors, which saved lines do not pass, are ignored.
CreditLines combineMergedCredits(const MergedAccounts& merged, QDate today);

} // namespace pekova
