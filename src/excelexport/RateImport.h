#pragma once

#include <QString>

namespace pekova {

class Prompts;

/// Where the caller leaves the central bank's sheet for pekovaDat, in a folder that is private to the user.
QString downloadedRatesPath();

/// Adds the sheet's newer days to the rate store in the folder, and answers the mailbox with that handle.
/// A failure is shown, adds nothing, and is answered too. False after one.
bool importExchangeRateSheet(const QString& folder, const QString& handle, Prompts& prompts);

} // namespace pekova
