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
  SaveFloatEnvironment(saved);
  std::fesetenv(FE_DFL_ENV);
  LowerFaults();
}

unsigned RaisedFaults() {
  const int flags = std::fetestexcept(FE_ALL_EXCEPT);
  return (flags & FE_INVALID ? kInvalidOperation : 0u) |
         (flags & FE_DIVBYZERO ? kDivisionByZero : 0u) | (flags & FE_OVERFLOW ? kOverflow : 0u);
}

void RaiseFault(Fault fault) {
  std::feraiseexcept(fault == kOverflow         ? FE_OVERFLOW
                     : fault == kDivisionByZero ? FE_DIVBYZERO
                                                : FE_INVALID);
}

void LowerFaults() { std::feclearexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW); }

}  // namespace morvane::internal
