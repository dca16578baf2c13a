#pragma once

#include <cmath>
#include <limits>

#include "morvane/error.h"

namespace morvane::internal {

// The nearest whole number, with halves to even. Throws OverflowError when it does not fit.
template <typename Whole>
Whole RoundToWhole(double x) {
  const double rounded = std::rint(x);
  using Limits = std::numeric_limits<Whole>;
  if (!(rounded >= Limits::min() && rounded <= Limits::max())) throw Error(OverflowError);
  return static_cast<Whole>(rounded);
}

}  // namespace morvane::internal
