#include "platform/checked_arithmetic.h"

#include <cmath>
#include <utility>

#include "morvane/error.h"

namespace morvane::internal {
namespace {

// What the outermost scope saved; null while the host's code is running.
thread_local FloatEnvironment* host_environment = nullptr;

}  // namespace

// Inside another scope the modes are ours already, and only the faults have to be kept apart.
CheckedArithmetic::CheckedArithmetic() {
  if (host_environment == nullptr) {
    HoldFloatEnvironment(host_);
    host_environment = &host_;
  } else if (outer_faults_ = RaisedFaults(); outer_faults_ != 0) {
    SetFaults(0);
  }
}

CheckedArithmetic::~CheckedArithmetic() {
  if (host_environment == &host_) {
    host_environment = nullptr;
    RestoreFloatEnvironment(host_);
  } else if (RaisedFaults() != outer_faults_) {
    SetFaults(outer_faults_);
  }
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
