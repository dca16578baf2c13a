#pragma once

#include <cfenv>
#include <cstddef>

// The processor's floating-point modes and status flags. Only checked_arithmetic.h uses this.
namespace morvane::internal {

struct FloatEnvironment {
  alignas(std::fenv_t) std::byte bytes[sizeof(std::fenv_t)];
};

enum Fault : unsigned { kInvalidOperation = 1, kDivisionByZero = 4, kOverflow = 8 };

void SaveFloatEnvironment(FloatEnvironment& saved);
void RestoreFloatEnvironment(const FloatEnvironment& saved);

// Saves the environment, then masks all traps, rounds to nearest and lowers the fault flags.
void HoldFloatEnvironment(FloatEnvironment& saved);

// The Fault flags that are raised.
unsigned RaisedFaults();
void SetFaults(unsigned faults);

inline void RaiseFault(Fault fault) { SetFaults(RaisedFaults() | fault); }

}  // namespace morvane::internal
