#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>

#include "numerics/column_arithmetic.h"
#include "numerics/elementary.h"
#include "numerics/matrix.h"

namespace morvane::internal {

// A Householder reflection. A vector is given as its head, the first element, and its tail, the
// rest, which may lie elsewhere.
class Reflection {
 public:
  // The reflection that makes the tail of this vector 0. Replaces `head` by its image, and keeps
  // its own normal in the storage of `tail`.
  Reflection(double& head, std::span<double> tail) : tail_(tail) {
    const double size = std::abs(head) + SumOfMagnitudes(tail);
    if (size == 0) return;
    // Scaled, the squares neither overflow nor vanish.
    const double scale = std::max(size, std::numeric_limits<double>::min());
    Scale(tail, 1 / scale);
    const double scaled_head = head / scale;
    // The sign avoids cancellation in the normal.
    const double image = -std::copysign(Sqrt(Square(scaled_head) + Dot(tail, tail)), head);
    head_ = scaled_head - image;
    weight_ = 1 / (image * head_);
    head = image * scale;
  }

  void Apply(double& head, std::span<double> tail) const {
    if (weight_ == 0) return;
    const double factor = weight_ * (head_ * head + Dot(tail_, tail));
    head += factor * head_;
    AddScaled(tail, factor, tail_);
  }

  void ApplyToColumns(Columns block) const {
    for (std::size_t column = 0; column < block.columns(); ++column) {
      Apply(block(0, column), block.Column(column).subspan(1));
    }
  }

  void ApplyToRows(Columns block) const {
    for (std::size_t row = 0; row < block.rows(); ++row) {
      double product = head_ * block(row, 0);
      for (std::size_t i = 0; i < tail_.size(); ++i) product += tail_[i] * block(row, i + 1);
      const double factor = weight_ * product;
      block(row, 0) += factor * head_;
      for (std::size_t i = 0; i < tail_.size(); ++i) block(row, i + 1) += factor * tail_[i];
    }
  }

 private:
  // With the normal n = (head_, tail_), x goes to x + weight_ (n . x) n.
  double head_ = 0;
  std::span<const double> tail_;
  double weight_ = 0;
};

}  // namespace morvane::internal
