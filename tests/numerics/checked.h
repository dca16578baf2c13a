#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "platform/checked_arithmetic.h"

namespace morvane::internal {

// Whether `work` leaves an arithmetic fault in the flags.
template <typename Work>
bool LeavesFault(Work&& work) {
  const CheckedArithmetic arithmetic;
  [[maybe_unused]] volatile double result = work();
  return arithmetic.Failed();
}

// Runs a test as the kernels are run, and fails it if it leaves a fault.
class CheckedTest : public testing::Test {
 protected:
  void TearDown() override { EXPECT_FALSE(arithmetic_.Failed()) << "a fault was raised"; }

 private:
  CheckedArithmetic arithmetic_;
};

}  // namespace morvane::internal

#define EXPECT_FAULT(expression) \
  EXPECT_TRUE(::morvane::internal::LeavesFault([&] { return expression; })) << #expression

#define EXPECT_RELATIVE(actual, expected, tolerance) \
  EXPECT_NEAR(actual, expected, (tolerance)*std::abs(expected))
