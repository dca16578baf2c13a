#include "platform/traps.h"

#include <new>
#include <stdexcept>

namespace morvane::internal {

Error GeneralError(const std::exception& failure) {
  // A container that is asked for more than it can ever hold throws length_error.
  const bool out_of_memory = dynamic_cast<const std::bad_alloc*>(&failure) != nullptr ||
                             dynamic_cast<const std::length_error*>(&failure) != nullptr;
  return Error(mrvErrorGeneral, out_of_memory ? Error(OutOfMemoryError).what() : failure.what());
}

}  // namespace morvane::internal
