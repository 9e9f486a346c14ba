#pragma once

namespace pekova::test {

/// Makes every later SQLite connection of this process end the process at the moment of its n-th write, sync,
/// truncation or deletion of a file, counted from when counting starts; what came before stays written, as after a
/// crash.
void crashAtFileStep(int n);
/// Counting starts here.
void startCountingFileSteps();

} // namespace pekova::test
