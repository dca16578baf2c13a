#pragma once

#include <functional>
#include <optional>

namespace morvane::internal {

// A function of one variable, which gives nothing where it cannot be evaluated. It keeps its
// arithmetic faults to itself, in a CheckedArithmetic of its own, and does not throw.
using Function = std::function<std::optional<double>(double)>;

}  // namespace morvane::internal
