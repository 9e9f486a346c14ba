#pragma once

#include "platform/Literals.h"

#include <stdexcept>

namespace pekova {

/// Something could not be done. The message is Hebrew and is meant for the user.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& message) : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromUtf8(what()); }
};

/// Nothing went wrong, but there is nothing to show: the user is warned, not told of an error.
class NothingToShow : public Failure {
public:
    using Failure::Failure;
};

/// A fault of stored data that the user is told of in a plain box, without the program's usual title.
class PlainFailure : public Failure {
public:
    using Failure::Failure;
};

} // namespace pekova
