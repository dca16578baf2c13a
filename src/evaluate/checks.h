#pragma once

#include <exception>

#include "platform/checked_arithmetic.h"

namespace morvane::internal {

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
