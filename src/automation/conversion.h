#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "automation/com.h"
#include "automation/errors.h"
#include "automation/safe_array.h"
#include "morvane/variant.h"

// FromHost turns an argument of an automation type into one that the library takes, and ToHost
// turns a result of the library into a value that the host then owns.
namespace morvane::internal {

// Becomes the library's enumeration of the same name. The library checks the value.
struct EnumArgument {
  template <typename Enum>
  requires std::is_enum_v<Enum>
  operator Enum() const { return static_cast<Enum>(value); }

  std::int32_t value;
};

// Becomes the view that the library asks for, which is valid for as long as this lives. Throws
// mrvErrorTypeMismatch when the elements are of another type.
class ArrayArgument {
 public:
  explicit ArrayArgument(SAFEARRAY* array) : array_(array) {}

  operator ArrayView<const double>();
  operator ArrayView<const std::string>();

 private:
  SAFEARRAY* array_;
  std::optional<LockedArray> locked_;
  Array<std::string> texts_;
};

// Whether this stands for an optional argument that the host left out.
inline bool IsOmitted(const VARIANT& value) {
  return value.vt == VT_ERROR && value.scode == DISP_E_PARAMNOTFOUND;
}

inline double FromHost(double number) { return number; }
inline std::int32_t FromHost(LONG number) { return number; }
inline bool FromHost(VARIANT_BOOL flag) { return flag != VARIANT_FALSE; }
std::string FromHost(BSTR text);
inline ArrayArgument FromHost(SAFEARRAY** array) { return ArrayArgument(Pointee(array)); }

template <typename Enum>
requires std::is_enum_v<Enum> EnumArgument FromHost(Enum value) {
  return {static_cast<std::int32_t>(value)};
}

// Script hosts pass a reference or two. A chain of references longer than this is taken for a
// circle.
constexpr int kMostHops = 16;

// References are followed, and an object stands for its default property. What has no value, a
// circle of references included, becomes an error value, which the library refuses to convert.
Variant FromHost(const VARIANT& value);
inline Variant FromHost(VARIANT* value) { return FromHost(Pointee(value)); }

inline double ToHost(double number) { return number; }
inline LONG ToHost(std::int32_t number) { return number; }
inline VARIANT_BOOL ToHost(bool flag) { return flag ? VARIANT_TRUE : VARIANT_FALSE; }
BSTR ToHost(const std::string& text);

// No elements give no array.
SAFEARRAY* ToHost(std::span<const double> numbers);
inline SAFEARRAY* ToHost(const std::vector<double>& numbers) { return ToHost(std::span(numbers)); }
SAFEARRAY* ToHost(const Array<double>& numbers);

// The library hands out Variants of two kinds: Empty, and arrays of Doubles.
VARIANT ToHost(const Variant& value);

}  // namespace morvane::internal
