#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "morvane/array.h"
#include "morvane/variant.h"

// Reading array arguments: from index 0 to the upper bound, whatever the lower bound is. An array
// without storage, of another rank or without index 0 throws SubscriptRangeError, before anything
// is allocated for it. A Variant that does not convert throws as Variant::ToDouble does.
namespace morvane::internal {

inline double ToDouble(double element) { return element; }
inline double ToDouble(const Variant& element) { return element.ToDouble(); }

inline const std::string& ToText(const std::string& element) { return element; }
inline std::string ToText(const Variant& element) { return element.ToText(); }

// The upper bound of a dimension plus one, or 0 if that is negative. The array need not hold that
// many elements: its lower bound may be above 0.
template <typename T>
std::size_t CountOf(ArrayView<const T> array, std::size_t dimension = 0) {
  return Bounds{0, array.bounds(dimension).upper}.count();
}

// What a fit asks of its arrays. Throws mrvErrorNoObservations for one without storage, and then
// mrvErrorArrayDimensionMismatch when their counts differ.
template <typename T>
void CheckObservationCounts(std::initializer_list<ArrayView<const T>> arrays) {
  for (const auto& array : arrays) {
    if (!array.has_storage()) throw Error(mrvErrorNoObservations);
  }
  for (const auto& array : arrays) {
    if (CountOf(array) != CountOf(*arrays.begin())) throw Error(mrvErrorArrayDimensionMismatch);
  }
}

// `count` values from `element`, which takes an index.
template <typename Element>
std::vector<double> ReadElements(std::size_t count, Element element) {
  if (count == 0) return {};
  // An array that has its first and its last element has all between, and room for them is safe.
  const auto* first = &element(0);
  const auto* last = &element(static_cast<std::int64_t>(count) - 1);
  const std::ptrdiff_t stride = count > 1 ? &element(1) - first : 1;
  if constexpr (std::is_same_v<decltype(first), const double*>) {
    if (stride == 1) return {first, last + 1};
  }
  std::vector<double> values(count);
  for (std::size_t i = 0; i < count; ++i) {
    values[i] = ToDouble(first[static_cast<std::ptrdiff_t>(i) * stride]);
  }
  return values;
}

// The first `count` elements of a one-dimensional array, or all of them.
template <typename T>
std::vector<double> ReadVector(ArrayView<const T> array, std::size_t count) {
  return ReadElements(count, [&](std::int64_t index) -> const T& { return array(index); });
}
template <typename T>
std::vector<double> ReadVector(ArrayView<const T> array) {
  return ReadVector(array, CountOf(array));
}

// One column of a two-dimensional array.
template <typename T>
std::vector<double> ReadColumn(ArrayView<const T> array, std::size_t column) {
  return ReadElements(CountOf(array), [&](std::int64_t row) -> const T& {
    return array(row, static_cast<std::int64_t>(column));
  });
}

}  // namespace morvane::internal
