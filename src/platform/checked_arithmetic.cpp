#include "platform/checked_arithmetic.h"

#include <cmath>
#include <utility>

#include "morvane/error.h"

namespace morvane::internal {
namespace {

// What the outermost scope saved; null while the host's code is running.
thread_local FloatEnvironment* host_environment = nullptr;

}  // namespace

CheckedArithmetic::CheckedArithmetic() {
  HoldFloatEnvironment(outer_);
  if (host_environment == nullptr) host_environment = &outer_;
}

CheckedArithmetic::~CheckedArithmetic() {
  if (host_environment == &outer_) host_environment = nullptr;
  RestoreFloatEnvironment(outer_);
}

bool CheckedArithmetic::Failed(double result) const {
  return !std::isfinite(result) || RaisedFaults() != 0;
}

double CheckedArithmetic::Check(double result) const {
  if (!Failed(result)) return result;
  const unsigned faults = RaisedFaults();
  if (faults & kDivisionByZero) throw Error(DivisionByZeroError);
  if (faults & kOverflow || std::isinf(result)) throw Error(OverflowError);
  throw Error(InvalidArgumentError);
}

HostArithmetic::HostArithmetic() : host_(std::exchange(host_environment, nullptr)) {
  if (host_ == nullptr) return;
  SaveFloatEnvironment(ours_);
  RestoreFloatEnvironment(*host_);
}

HostArithmetic::~HostArithmetic() {
  if (host_ == nullptr) return;
  // What the host changed in its handler is its environment from now on.
  SaveFloatEnvironment(*host_);
  RestoreFloatEnvironment(ours_);
  host_environment = host_;
}

}  // namespace morvane::internal
