/*
 * Tests the scopes that separate checked arithmetic from the floating-point state of the host.
 * CheckedArithmetic starts with clear flags and rounding to nearest, reports faults raised inside
 * it and puts the host's state back at its end. HostArithmetic, opened within it, lends that state
 * to a handler for a while.
 */
#include "platform/checked_arithmetic.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <limits>

#include "support/errors.h"

namespace morvane::internal {
namespace {

// Computed when and where it is called, whatever the compiler knows.
double Divide(double dividend, double divisor) {
  volatile double quotient = dividend;
  quotient = quotient / divisor;
  return quotient;
}

double Overflow() { return Divide(1e200, 1e-200); }

TEST(CheckedArithmetic, NamesAFaultThatALaterStepHides) {
  const auto check_inverse = [](double dividend, double divisor) {
    const CheckedArithmetic arithmetic;
    // The inner quotient is infinite in the first two cases, and 1 divided by it is a harmless 0.
    // Only the flags still tell what happened, so Check cannot go by the value alone.
    arithmetic.Check(Divide(1, Divide(dividend, divisor)));
  };
  EXPECT_ERROR(check_inverse(1e200, 1e-200), OverflowError);
  EXPECT_ERROR(check_inverse(1, 0), DivisionByZeroError);
  EXPECT_ERROR(check_inverse(0, 0), InvalidArgumentError);
}

TEST(CheckedArithmetic, PassesUnderflowButNoNanThatArrives) {
  const CheckedArithmetic arithmetic;
  EXPECT_EQ(arithmetic.Check(Divide(1e-200, 1e200)), 0);
  // A quiet NaN from elsewhere raises no flag, so here the value itself has to be examined.
  EXPECT_TRUE(arithmetic.Failed(std::numeric_limits<double>::quiet_NaN()));
}

TEST(CheckedArithmetic, KeepsAFaultInItsOwnScope) {
  CheckedArithmetic outer;
  {
    const CheckedArithmetic inner;
    Overflow();
  }
  EXPECT_FALSE(outer.Failed());

  Overflow();
  // A new scope does not see the fault of the outer one, and its end must not wipe that fault out
  // either.
  EXPECT_FALSE(CheckedArithmetic().Failed());
  EXPECT_TRUE(outer.Failed());
  outer.Reset();
  EXPECT_FALSE(outer.Failed());
}

// A host that rounds upward and has divided by zero.
class HostEnvironment : public testing::Test {
 protected:
  HostEnvironment() {
    std::feclearexcept(FE_ALL_EXCEPT);
    std::fesetround(FE_UPWARD);
    Divide(1, 0);
  }
  ~HostEnvironment() override {
    std::fesetround(FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);
  }

  // The literal is 1 / 3 rounded to nearest, which lies below the true quotient, so only rounding
  // upward gives more.
  static bool RoundsUpward() { return Divide(1, 3) > 0x1.5555555555555p-2; }
};

TEST_F(HostEnvironment, IsSetAsideAndComesBack) {
  {
    const CheckedArithmetic arithmetic;
    EXPECT_FALSE(arithmetic.Failed());
    EXPECT_FALSE(RoundsUpward());
    Overflow();
  }
  // The flags have to be read before RoundsUpward is called, as its 1 / 3 is inexact and would add
  // a flag.
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), FE_DIVBYZERO);
  EXPECT_TRUE(RoundsUpward());
}

TEST_F(HostEnvironment, RulesInsideAHandler) {
  {
    const CheckedArithmetic outer;
    const CheckedArithmetic inner;
    {
      const HostArithmetic handler;
      EXPECT_TRUE(RoundsUpward());
      {
        const CheckedArithmetic call_from_handler;
        EXPECT_FALSE(RoundsUpward());
      }
      // Raised while the host's state is in force, this overflow belongs to the host: the inner
      // scope must not see it, and it shows up in the host's flags at the end.
      Overflow();
    }
    EXPECT_FALSE(inner.Failed());
    EXPECT_FALSE(RoundsUpward());

    // A fault from before a handler must survive the handler's coming and going, yet not reach the
    // host.
    Divide(0, 0);
    { const HostArithmetic second_handler; }
    EXPECT_TRUE(inner.Failed());
  }
  EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID), FE_DIVBYZERO | FE_OVERFLOW);
}

}  // namespace
}  // namespace morvane::internal
