#pragma once

namespace pekova {

class DataFile;
class Settings;

/// How reconciliations behave.
struct SyncOptions {
    // Of the file.
    bool isAuto = true;
    int nDays = 90;
    int nDigitsForConfirmComparison = 4;
    int maxDayDiffForMatch = 30;
    /// Linked rows stay shown while proposals are made.
    bool confirmedFix = false;
    bool useFireFox = false;

    // Of the user. All but the first are for the downloader to read.
    bool findMatchesAutomatically = false;
    bool useKelvoRunC = true;
    bool logsErrors = true;
    bool useBrivant = true;

    static SyncOptions load(const DataFile& file, const Settings& settings);
    void save(DataFile& file, Settings& settings) const;
};

} // namespace pekova
