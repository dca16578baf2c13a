/*
 * Implements the floating-point environment with the standard <cfenv> calls, translating between
 * the FE_ macros and the Fault bits. A hold is undone by passing the same saved bytes to
 * RestoreFloatEnvironment.
 */
#include <cstring>

#include "platform/float_environment.h"

namespace morvane::internal {

void SaveFloatEnvironment(FloatEnvironment& saved) {
  std::fenv_t environment;
  std::fegetenv(&environment);
  std::memcpy(saved.bytes, &environment, sizeof environment);
}

void RestoreFloatEnvironment(const FloatEnvironment& saved) {
  std::fenv_t environment;
  std::memcpy(&environment, saved.bytes, sizeof environment);
  std::fesetenv(&environment);
}

void HoldFloatEnvironment(FloatEnvironment& saved) {
  // Must come first, since the next two calls overwrite the modes and flags to be saved.
  SaveFloatEnvironment(saved);
  std::fesetenv(FE_DFL_ENV);
  SetFaults(0);
}

unsigned RaisedFaults() {
  const int flags = std::fetestexcept(FE_ALL_EXCEPT);
  return (flags & FE_INVALID ? kInvalidOperation : 0u) |
         (flags & FE_DIVBYZERO ? kDivisionByZero : 0u) | (flags & FE_OVERFLOW ? kOverflow : 0u);
}

// Clearing first makes this replace the three flags, not add to them: after SetFaults(kOverflow),
// an earlier kInvalidOperation is gone.
void SetFaults(unsigned faults) {
  std::feclearexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  std::feraiseexcept((faults & kInvalidOperation ? FE_INVALID : 0) |
                     (faults & kDivisionByZero ? FE_DIVBYZERO : 0) |
                     (faults & kOverflow ? FE_OVERFLOW : 0));
}

}  // namespace morvane::internal
