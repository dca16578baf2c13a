#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <ranges>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "morvane/error.h"

namespace morvane {

// The first and last index of one dimension of an array. It is empty when upper is below lower.
struct Bounds {
  std::int32_t lower = 0;
  std::int32_t upper = -1;

  // The indexes 0 to count - 1. Throws OverflowError when they do not fit in 32 bits.
  static Bounds FromCount(std::size_t count) {
    if (count > std::size_t{std::numeric_limits<std::int32_t>::max()}) throw Error(OverflowError);
    return {0, static_cast<std::int32_t>(count) - 1};
  }

  std::size_t count() const {
    return upper < lower ? 0 : static_cast<std::size_t>(std::int64_t{upper} - lower + 1);
  }
  bool contains(std::int64_t index) const { return lower <= index && index <= upper; }
};

template <typename T>
class Array;

// An array argument: a view of someone else's elements, with a rank, bounds and strides. It
// converts from std::vector, std::span, std::array, Array and a braced list, and must not outlive
// them.
//
// Members read an array from index 0 to its upper bound, whatever its lower bound is. No member
// reads an array of more than two dimensions, so of such an array the view keeps only the rank and
// the first two bounds.
template <typename T>
class ArrayView {
 public:
  using value_type = std::remove_const_t<T>;

  // An array without storage: one that was never given a size. It differs from an empty array.
  ArrayView() = default;

  template <std::ranges::contiguous_range Range>
  requires std::same_as<std::ranges::range_value_t<Range>, value_type> ArrayView(
      const Range& elements)
      : ArrayView(std::ranges::data(elements),
                  std::array{Bounds::FromCount(std::ranges::size(elements))}) {}

  ArrayView(std::initializer_list<value_type> elements)
      : ArrayView(std::span(elements.begin(), elements.size())) {}

  ArrayView(const Array<value_type>& array) : ArrayView(array.data(), array.bounds()) {}

  // Lies over `data`, which points to the element at the lower bounds. Strides count elements;
  // without them the first index runs fastest, as in an automation array.
  ArrayView(T* data, std::span<const Bounds> bounds, std::span<const std::ptrdiff_t> strides = {})
      : data_(data), rank_(bounds.size()) {
    std::copy_n(bounds.begin(), std::min(bounds.size(), bounds_.size()), bounds_.begin());
    strides_ = {1, static_cast<std::ptrdiff_t>(bounds_[0].count())};
    std::copy_n(strides.begin(), std::min(strides.size(), strides_.size()), strides_.begin());
  }

  bool has_storage() const { return rank_ > 0; }
  std::size_t rank() const { return rank_; }

  // The bounds of dimension 0 or 1. Throws SubscriptRangeError when the array lacks it.
  Bounds bounds(std::size_t dimension) const {
    if (dimension >= std::min(rank_, bounds_.size())) throw Error(SubscriptRangeError);
    return bounds_[dimension];
  }

  // An element. Throws SubscriptRangeError for an index out of bounds or an array of another rank.
  T& operator()(std::int64_t index) const {
    if (rank_ != 1) throw Error(SubscriptRangeError);
    return data_[Offset(0, index)];
  }
  T& operator()(std::int64_t row, std::int64_t column) const {
    if (rank_ != 2) throw Error(SubscriptRangeError);
    return data_[Offset(0, row) + Offset(1, column)];
  }

 private:
  std::ptrdiff_t Offset(std::size_t dimension, std::int64_t index) const {
    if (!bounds_[dimension].contains(index)) throw Error(SubscriptRangeError);
    return static_cast<std::ptrdiff_t>(index - bounds_[dimension].lower) * strides_[dimension];
  }

  T* data_ = nullptr;
  std::size_t rank_ = 0;
  std::array<Bounds, 2> bounds_{};
  std::array<std::ptrdiff_t, 2> strides_{};
};

// An array that owns its elements, stored column by column.
//
//   morvane::Array<double> table(rows, columns);
//   table(row, column) = 1.5;  // from 0
template <typename T>
class Array {
 public:
  // An array without storage.
  Array() = default;

  explicit Array(std::size_t size) : Array(std::vector{Bounds::FromCount(size)}) {}
  Array(std::size_t rows, std::size_t columns)
      : Array(std::vector{Bounds::FromCount(rows), Bounds::FromCount(columns)}) {}

  // An array of any rank and bounds.
  explicit Array(std::vector<Bounds> bounds) : bounds_(std::move(bounds)) {
    std::size_t size = bounds_.empty() ? 0 : 1;
    for (const Bounds& dimension : bounds_) {
      if (size != 0 && dimension.count() > elements_.max_size() / size) {
        throw Error(OutOfMemoryError);
      }
      size *= dimension.count();
    }
    elements_.resize(size);
  }

  std::size_t rank() const { return bounds_.size(); }
  const std::vector<Bounds>& bounds() const { return bounds_; }
  std::size_t rows() const { return rank() > 0 ? bounds_[0].count() : 0; }
  std::size_t columns() const { return rank() > 1 ? bounds_[1].count() : rank(); }

  // All elements in the order of storage.
  std::size_t size() const { return elements_.size(); }
  T* data() { return elements_.data(); }
  const T* data() const { return elements_.data(); }
  auto begin() { return elements_.begin(); }
  auto begin() const { return elements_.begin(); }
  auto end() { return elements_.end(); }
  auto end() const { return elements_.end(); }

  // An element, checked as by ArrayView.
  T& operator()(std::int64_t index) { return ArrayView<T>(data(), bounds_)(index); }
  const T& operator()(std::int64_t index) const { return ArrayView<const T>(*this)(index); }
  T& operator()(std::int64_t row, std::int64_t column) {
    return ArrayView<T>(data(), bounds_)(row, column);
  }
  const T& operator()(std::int64_t row, std::int64_t column) const {
    return ArrayView<const T>(*this)(row, column);
  }

 private:
  std::vector<Bounds> bounds_;
  std::vector<T> elements_;
};

}  // namespace morvane
