#pragma once

#include <cstddef>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace morvane::internal {

// How many observations are worked on at a time: enough to make dispatch and fault checks cheap,
// few enough for a model's columns to stay in the first-level cache.
inline constexpr std::size_t kBlockRows = 128;

// A view of equally long columns that lie `stride` elements apart. The calls of a pass take it by
// reference: copying one that was just made stalls the processor, which a small fit feels.
template <typename T>
class ColumnsView {
 public:
  ColumnsView(T* data, std::size_t rows, std::size_t columns, std::size_t stride)
      : data_(data), rows_(rows), columns_(columns), stride_(stride) {}

  // One row: a single point is a block of one observation.
  static ColumnsView OfRow(std::span<T> row) { return {row.data(), 1, row.size(), 1}; }

  static ColumnsView OfColumn(std::span<T> column) { return {column.data(), column.size(), 1, 0}; }

  operator ColumnsView<const T>() const requires(!std::is_const_v<T>) {
    return {data_, rows_, columns_, stride_};
  }

  std::size_t rows() const { return rows_; }
  std::size_t columns() const { return columns_; }
  T& operator()(std::size_t row, std::size_t column) const { return data_[column * stride_ + row]; }
  std::span<T> Column(std::size_t column) const { return {data_ + column * stride_, rows_}; }

  ColumnsView Rows(std::size_t first, std::size_t count) const {
    return {data_ + first, count, columns_, stride_};
  }
  ColumnsView FirstColumns(std::size_t count) const { return {data_, rows_, count, stride_}; }
  ColumnsView ColumnsFrom(std::size_t first) const {
    return {data_ + first * stride_, rows_, columns_ - first, stride_};
  }

 private:
  T* data_;
  std::size_t rows_;
  std::size_t columns_;
  std::size_t stride_;
};

using Columns = ColumnsView<double>;
using ConstColumns = ColumnsView<const double>;

// A dense matrix, stored column by column.
class Matrix {
 public:
  Matrix() = default;
  Matrix(std::size_t rows, std::size_t columns)
      : Matrix(rows, columns, std::vector<double>(rows * columns)) {}
  Matrix(std::size_t rows, std::size_t columns, std::vector<double> elements)
      : rows_(rows), columns_(columns), elements_(std::move(elements)) {}

  std::size_t rows() const { return rows_; }
  std::size_t columns() const { return columns_; }

  Columns View() { return {elements_.data(), rows_, columns_, rows_}; }
  ConstColumns View() const { return {elements_.data(), rows_, columns_, rows_}; }

  double& operator()(std::size_t row, std::size_t column) { return View()(row, column); }
  double operator()(std::size_t row, std::size_t column) const { return View()(row, column); }
  std::span<double> Column(std::size_t column) { return View().Column(column); }
  std::span<const double> Column(std::size_t column) const { return View().Column(column); }

  std::span<double> elements() { return elements_; }
  const std::vector<double>& elements() const { return elements_; }
  std::vector<double> TakeElements() && { return std::move(elements_); }

 private:
  std::size_t rows_ = 0;
  std::size_t columns_ = 0;
  std::vector<double> elements_;
};

}  // namespace morvane::internal
