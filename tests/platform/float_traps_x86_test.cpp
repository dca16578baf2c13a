/*
 * Checks on x86 that a host which lets floating-point exceptions trap is not interrupted by the
 * library's arithmetic and finds its control register unchanged.
 */
#include <gtest/gtest.h>
#include <xmmintrin.h>

#include "morvane/variant.h"
#include "platform/checked_arithmetic.h"

namespace morvane::internal {
namespace {

TEST(FloatTraps, OfTheHostDoNotFireAndComeBack) {
  // A set mask bit in this register suppresses a trap, so 0 enables them all.
  constexpr unsigned kAllTrapsUnmasked = 0;
  const unsigned usual = _mm_getcsr();
  _mm_setcsr(kAllTrapsUnmasked);

  bool failed = false;
  unsigned in_handler = usual;
  {
    const CheckedArithmetic arithmetic;
    volatile double large = 1e200;
    failed = arithmetic.Failed(large * large);
    const HostArithmetic handler;
    in_handler = _mm_getcsr();
  }
  // These conversions run outside the scope above and have to set the traps aside themselves: 2^53
  // + 1, for one, does not fit a double exactly.
  Variant("0.1").ToDouble();
  Variant(9007199254740993).ToDouble();
  Variant(Variant::Date{0.1}).ToText();
  const unsigned afterwards = _mm_getcsr();
  // Restored before the expectations, so that the test framework does not run with traps enabled.
  _mm_setcsr(usual);

  EXPECT_TRUE(failed);
  EXPECT_EQ(in_handler, kAllTrapsUnmasked);
  EXPECT_EQ(afterwards, kAllTrapsUnmasked);
}

}  // namespace
}  // namespace morvane::internal
