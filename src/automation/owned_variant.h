#pragma once

#include "automation/com.h"

namespace morvane::internal {

// A VARIANT that frees whatever it holds at the end.
struct OwnedVariant : VARIANT {
  explicit OwnedVariant(const VARIANT& value = {}) : VARIANT(value) {}
  ~OwnedVariant() { VariantClear(this); }
  OwnedVariant(const OwnedVariant&) = delete;
  OwnedVariant& operator=(const OwnedVariant&) = delete;
};

}  // namespace morvane::internal
