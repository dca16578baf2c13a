// Reads the control registers directly. <cfenv> stores and reloads the whole x87 state on every
// call, which costs more than evaluating a model.

#include <xmmintrin.h>

#include <cstdint>
#include <cstring>

#include "platform/float_environment.h"

namespace morvane::internal {
namespace {

// Our arithmetic is all SSE2, but some maths libraries compute on the x87 unit.
struct Registers {
  std::uint32_t sse;
  std::uint16_t x87_control;
  std::uint16_t x87_flags;
};
static_assert(sizeof(Registers) <= sizeof(FloatEnvironment));

// All traps masked, rounding to nearest, subnormal numbers kept.
constexpr std::uint32_t kSseDefault = 0x1F80;
constexpr std::uint16_t kX87Default = 0x037F;

constexpr unsigned kAllFlags = 0x3F;
constexpr unsigned kFaultFlags = kInvalidOperation | kDivisionByZero | kOverflow;

Registers ReadRegisters() {
  std::uint16_t control = 0;
  std::uint16_t status = 0;
  asm volatile("fnstcw %0\n\tfnstsw %1" : "=m"(control), "=a"(status));
  return {_mm_getcsr(), control, static_cast<std::uint16_t>(status & kAllFlags)};
}

// Writing a register is slow, so only those that differ are written.
void WriteRegisters(const Registers& wanted, const Registers& current) {
  if (wanted.x87_flags != current.x87_flags) {
    // A flag of ours left behind would fire as soon as the host's traps are unmasked.
    std::uint32_t x87[7];
    asm volatile("fnstenv %0" : "=m"(x87));
    x87[0] = wanted.x87_control;
    x87[1] = (x87[1] & ~kAllFlags) | wanted.x87_flags;
    asm volatile("fldenv %0" : : "m"(x87));
  } else if (wanted.x87_control != current.x87_control) {
    asm volatile("fldcw %0" : : "m"(wanted.x87_control));
  }
  if (wanted.sse != current.sse) _mm_setcsr(wanted.sse);
}

}  // namespace

void SaveFloatEnvironment(FloatEnvironment& saved) {
  const Registers current = ReadRegisters();
  std::memcpy(saved.bytes, &current, sizeof current);
}

void RestoreFloatEnvironment(const FloatEnvironment& saved) {
  Registers wanted;
  std::memcpy(&wanted, saved.bytes, sizeof wanted);
  WriteRegisters(wanted, ReadRegisters());
}

void HoldFloatEnvironment(FloatEnvironment& saved) {
  const Registers current = ReadRegisters();
  std::memcpy(saved.bytes, &current, sizeof current);
  const std::uint32_t harmless_flags = current.sse & kAllFlags & ~kFaultFlags;
  WriteRegisters({kSseDefault | harmless_flags, kX87Default, current.x87_flags}, current);
}

unsigned RaisedFaults() { return _mm_getcsr() & kFaultFlags; }

void SetFaults(unsigned faults) { _mm_setcsr((_mm_getcsr() & ~kFaultFlags) | faults); }

}  // namespace morvane::internal
