#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "automation/com.h"
#include "morvane/array.h"

namespace morvane::internal {

// An array of the host, which cannot be resized or destroyed while this lives.
class LockedArray {
 public:
  // `array` may be null. Throws mrvErrorTypeMismatch unless its elements are of `type`.
  LockedArray(SAFEARRAY* array, VARTYPE type);

  // Empty for an array without storage.
  const std::vector<Bounds>& bounds() const { return bounds_; }

  // An element, counted in the order of storage: column by column, as in Array.
  const void* Element(std::size_t index) const {
    return static_cast<const std::byte*>(array_->pvData) + index * array_->cbElements;
  }

 private:
  struct Unlock {
    void operator()(SAFEARRAY* array) const { SafeArrayUnlock(array); }
  };

  std::unique_ptr<SAFEARRAY, Unlock> array_;
  std::vector<Bounds> bounds_;
};

// Locks `array` where LockedArray locks it for `type`, leaving it as `locked` for the caller to
// unlock, or null where it takes no lock; or the failure to lock it with which LockedArray refuses
// it.
HRESULT LockAsRead(SAFEARRAY* array, VARTYPE type, SAFEARRAY*& locked);

// A copy of `array` that LockedArray reads for `type` as it reads `array`, or S_OK and null for
// none, or the failure to lock `array` with which LockedArray refuses it. Where LockedArray locks
// `array`, a copy leaves it locked as `locked`, for the caller to unlock; otherwise that is null.
// The system's copy does not do for an array that a host lays out itself: it gives zeros for
// elements without storage, fails for no dimensions, and copies the elements by the size and flags
// that the descriptor states, where LockedArray first checks them against `type`.
HRESULT CopySafeArray(SAFEARRAY* array, VARTYPE type, SAFEARRAY*& copy, SAFEARRAY*& locked);

// A new array of zeros or empty Variants, which the caller owns. Null when there are no bounds.
SAFEARRAY* NewSafeArray(VARTYPE type, std::span<const Bounds> bounds);

}  // namespace morvane::internal
