#pragma once

#include "platform/float_environment.h"

namespace morvane::internal {

// A stretch of arithmetic in which overflow, division by zero and invalid operations count as
// failures, also where a later step hides them: 1/(x*x) fails at 1e200. Underflow does not.
//
// While the scope lives, traps are masked and the IEEE status flags collect the faults; at its end
// the environment is put back as it was found. So scopes nest, and a fault stays in the scope in
// which it arose. Every public member that computes or compares doubles opens one, because the host
// may have unmasked the traps.
//
// Two things raise no flag. A NaN or an infinity that arrives as input needs std::isfinite, and
// maths-library calls go through the wrappers of numerics/elementary.h.
//
// The compiler may put off arithmetic whose result is not needed yet. Hand the result to Failed or
// Check, or store it where a caller can see it, before asking.
class CheckedArithmetic {
 public:
  CheckedArithmetic();
  ~CheckedArithmetic();
  CheckedArithmetic(const CheckedArithmetic&) = delete;
  CheckedArithmetic& operator=(const CheckedArithmetic&) = delete;

  // Whether a fault has arisen, or `result` is not finite.
  bool Failed(double result = 0) const;

  // Returns `result` unless Failed(result); then throws OverflowError, DivisionByZeroError or
  // InvalidArgumentError.
  double Check(double result = 0) const;

  // Forgets the faults so far.
  void Reset() { SetFaults(0); }

 private:
  FloatEnvironment host_;      // used by the outermost scope
  unsigned outer_faults_ = 0;  // used by the others
};

// Gives the host its own floating-point environment for the length of a call into its code, and
// keeps the faults of that code out of the enclosing CheckedArithmetic.
class HostArithmetic {
 public:
  HostArithmetic();
  ~HostArithmetic();
  HostArithmetic(const HostArithmetic&) = delete;
  HostArithmetic& operator=(const HostArithmetic&) = delete;

 private:
  FloatEnvironment* host_;
  FloatEnvironment ours_;
};

}  // namespace morvane::internal
