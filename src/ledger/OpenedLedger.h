#pragma once

#include "core/OpenFile.h"

namespace pekova {

/// The data file of a ledger window. While it is written, a copy of it as it was opened lies beside it, so that the
/// user can leave without saving.
class OpenedLedger {
public:
    enum class OpeningCopy { Keep, None };

    /// Throws Failure when the copy cannot be made.
    OpenedLedger(std::unique_ptr<OpenFile> opened, OpeningCopy copy);
    ~OpenedLedger();

    DataFile& file() const { return opened_->file(); }
    const QString& path() const { return opened_->path(); }
    /// The copy of the file as it was opened; empty when there is none.
    const QString& openingCopy() const { return openingCopy_; }

    /// A load that stopped before the window came leaves the copy beside the file: what the load had changed can
    /// still be taken back from it.
    void keepOpeningCopy() { openingCopy_.clear(); }

    /// Writes the file as it is now under another name, whole or not at all.
    void saveCopyAs(const QString& target) const;

    // After either of these the file is closed; its lock is released last, when this object goes.

    void close();
    /// Puts the opening copy back. When that fails, both the file and the copy stay.
    void closeWithoutSaving();

private:
    std::unique_ptr<OpenFile> opened_;
    QString openingCopy_;
};

} // namespace pekova
