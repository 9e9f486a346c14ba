#pragma once

#include "import/Review.h"

class QWidget;

namespace pekova {

/// Asks which rows of a review get a common date, and gives their marks. Nothing when cancelled.
std::optional<QList<ReviewRow::Ignored>> askRowsToUpdate(QWidget* parent);

} // namespace pekova
