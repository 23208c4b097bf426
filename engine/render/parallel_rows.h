#pragma once

#include <functional>

namespace engine {

// Runs rowFunction(y) for every y in [0, rows) spread over the machine's cores; returns when all are done.
// Rows must be independent of each other.
void parallelRows(int rows, const std::function<void(int)>& rowFunction);

} // namespace engine
