#pragma once

#include <bit>
#include <cstdint>
#include <exception>
#include <span>

#include "platform/checked_arithmetic.h"

namespace morvane::internal {

// Looks at the bits, which raises no fault and vectorises.
inline bool AllFinite(std::span<const double> values) {
  constexpr std::uint64_t kExponentBits = 0x7FF0'0000'0000'0000;
  constexpr std::uint64_t kExponentUnit = 0x0010'0000'0000'0000;
  std::uint64_t carries = 0;
  for (const double value : values) {
    carries |= (std::bit_cast<std::uint64_t>(value) & kExponentBits) + kExponentUnit;
  }
  return carries >> 63 == 0;
}

// Runs `work`, which stores its results, and tells whether it neither faulted nor threw.
template <typename Work>
bool RunsCleanly(Work&& work) {
  const CheckedArithmetic arithmetic;
  try {
    work();
  } catch (const std::exception&) {
    return false;
  }
  return !arithmetic.Failed();
}

}  // namespace morvane::internal
