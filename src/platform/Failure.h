#pragma once

#include "platform/Literals.h"

#include <stdexcept>

namespace pekova {

/// Something could not be done. The message is Hebrew and is meant for the user.
class Failure : public std::runtime_error {
public:
    /// How the user is told: as an error, with the stop icon, or warned, with the exclamation icon, as of a file
    /// or a value that the program refuses.
    enum class Tone { Error, Warning };

    explicit Failure(const QString& message, Tone tone = Tone::Error)
        : std::runtime_error(message.toStdString()), tone_(tone)
    {}

    QString message() const { return QString::fromUtf8(what()); }
    Tone tone() const { return tone_; }

private:
    Tone tone_;
};

/// Nothing went wrong, but there is nothing to show: the user is warned, not told of an error.
class NothingToShow : public Failure {
public:
    /// A rare warning reads from left to right, its icon on the left.
    explicit NothingToShow(const QString& message, bool readsLeftToRight = false)
        : Failure(message, Tone::Warning), readsLeftToRight_(readsLeftToRight)
    {}

    bool readsLeftToRight() const { return readsLeftToRight_; }

private:
    bool readsLeftToRight_;
};

/// A fault of stored data or of a command line that the user is told of in a plain box, without the program's usual
/// title.
class PlainFailure : public Failure {
public:
    using Failure::Failure;
};

} // namespace pekova
