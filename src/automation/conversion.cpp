/*
 * Converts arrays, texts and Variants between their automation forms and the library's. Arguments
 * from the host become views or UTF-8 strings, and results become newly allocated BSTRs and
 * SAFEARRAYs that pass to the caller.
 */
#include "automation/conversion.h"

#include <algorithm>
#include <array>
#include <new>

#include "platform/wide_text.h"

namespace morvane::internal {
namespace {

SAFEARRAY* NewDoubleArray(const double* numbers, std::size_t size, std::span<const Bounds> bounds) {
  if (size == 0) return nullptr;
  SAFEARRAY* const array = NewSafeArray(VT_R8, bounds);
  std::copy_n(numbers, size, static_cast<double*>(array->pvData));
  return array;
}

}  // namespace

ArrayArgument::operator ArrayView<const double>() {
  // The view points into the host's array, so the lock is a member and outlasts this call.
  const LockedArray& array = locked_.emplace(array_, VT_R8);
  if (array.bounds().empty()) return {};
  return {static_cast<const double*>(array.Element(0)), array.bounds()};
}

ArrayArgument::operator ArrayView<const std::string>() {
  // A local lock is enough here, because the strings are copied to texts_, which the returned view
  // refers to.
  const LockedArray array(array_, VT_BSTR);
  texts_ = Array<std::string>(array.bounds());
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    texts_.data()[i] = FromHost(*static_cast<const BSTR*>(array.Element(i)));
  }
  return texts_;
}

// The stored length keeps embedded zero characters, and a null BSTR has length 0 and gives an
// empty text.
std::string FromHost(BSTR text) { return ToUtf8({text, SysStringLen(text)}); }

BSTR ToHost(const std::string& text) {
  const std::wstring wide = ToWide(text);
  const BSTR result = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  if (result == nullptr) throw std::bad_alloc();
  return result;
}

SAFEARRAY* ToHost(std::span<const double> numbers) {
  return NewDoubleArray(numbers.data(), numbers.size(),
                        std::array{Bounds::FromCount(numbers.size())});
}

SAFEARRAY* ToHost(const Array<double>& numbers) {
  return NewDoubleArray(numbers.data(), numbers.size(), numbers.bounds());
}

VARIANT ToHost(const Variant& value) {
  VARIANT result{};
  // Anything but an array reaches the host as Empty, the state of a zeroed VARIANT.
  if (!value.IsArray()) return result;
  const Array<Variant>& numbers = value.AsArray();
  result.vt = VT_ARRAY | VT_VARIANT;
  result.parray = NewSafeArray(VT_VARIANT, numbers.bounds());
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    VARIANT& element = static_cast<VARIANT*>(result.parray->pvData)[i];
    element.vt = VT_R8;
    // Each element becomes a double, so an integer 3 arrives as 3.0.
    element.dblVal = numbers.data()[i].ToDouble();
  }
  return result;
}

}  // namespace morvane::internal
