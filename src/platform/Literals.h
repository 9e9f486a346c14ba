#pragma once

#include <QString>

namespace pekova {

using namespace Qt::StringLiterals;

} // namespace pekova
