#pragma once

#include <QDate>

namespace pekova {

class Prompts;

/// Offers to move a Saturday to the Sunday after it.
QDate checkSaturday(Prompts& prompts, QDate date);

} // namespace pekova
