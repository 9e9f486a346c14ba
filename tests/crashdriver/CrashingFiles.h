#pragma once

#include <QString>

namespace pekova::test {

/// What happens at the chosen step of writing a file.
enum class Cut {
    /// The process ends: what it wrote stays, as the system still has it.
    Crash,
    /// The power goes: every write, truncation, new name and removal in the folder that no sync made last is lost.
    DropUnsynced,
    /// The power goes: writes that no sync made last are lost, but the last of them half lands, and the folder's new
    /// names and removals all land, as a disk may keep a folder before the bytes of its files.
    TearLast,
};

/// Makes every later SQLite connection of this process, and the replacements of whole files, stop at the n-th write,
/// sync, truncation, renaming or deletion of a file, counted from when counting starts. A power cut leaves the files
/// of `folder` as a disk would have kept them, and the process ends.
void cutAtFileStep(int n, Cut cut, const QString& folder);
/// Makes the same layer note when the first and the last step of writing a file were taken, from when counting
/// starts, and cut nowhere.
void timeFileSteps();
/// "steps FIRST LAST", in microseconds, when steps were timed and taken.
QString timesOfFileSteps();
/// Counting starts here, and what the folder holds now counts as on the disk.
void startCountingFileSteps();
/// When the power goes after the operation has ended: the folder as the disk would have kept it.
void cutPowerAfterTheEnd();

} // namespace pekova::test
