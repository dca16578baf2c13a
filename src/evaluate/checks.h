#pragma once

#include <exception>

#include "platform/checked_arithmetic.h"

namespace morvane::internal {

// Runs `work`, which stores its results, and tells whether it neither faulted nor threw. The scope
// has no faults before, and has none after. Borrowing one saves two slow readings of the flags.
template <typename Work>
bool RunsCleanly(CheckedArithmetic& arithmetic, Work&& work) {
  try {
    work();
    if (!arithmetic.Failed()) return true;
  } catch (const std::exception&) {
  }
  arithmetic.Reset();
  return false;
}

}  // namespace morvane::internal
