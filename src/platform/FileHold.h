#pragma once

namespace pekova::fileHold {

// Locks of an open file description. Other processes see them, on this computer and, through network file systems
// that carry such locks, on others; they go with the process however it ends; and closing another descriptor of the
// same file, as reading it does, leaves them in place.

enum class Kind {
    /// Any number may hold the file so; needs only a descriptor that reads.
    Shared,
    /// One alone; needs a descriptor that writes.
    Sole
};

/// False when another holds the file so that this kind cannot be had now.
bool take(int descriptor, Kind kind);
/// Waits until the file can be held so. False only on an error.
bool waitFor(int descriptor, Kind kind);
/// Whether another open description holds the file in any way.
bool isHeldByAnother(int descriptor);

} // namespace pekova::fileHold
