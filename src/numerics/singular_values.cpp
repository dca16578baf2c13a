#include "numerics/singular_values.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "morvane/error.h"
#include "numerics/bidiagonal.h"
#include "numerics/column_arithmetic.h"
#include "numerics/elementary.h"

namespace morvane::internal {
namespace {

constexpr int kMaxSweeps = 29;

// Unlike std::copysign, this takes -0 as positive.
double CopySign(double magnitude, double sign) {
  return sign >= 0 ? std::abs(magnitude) : -std::abs(magnitude);
}

// The length of (a, b), without overflow in the squares.
double Hypotenuse(double a, double b) {
  const double larger = std::max(std::abs(a), std::abs(b));
  const double smaller = std::min(std::abs(a), std::abs(b));
  return larger == 0 ? 0 : larger * Sqrt(1 + Square(smaller / larger));
}

// The plane rotation that takes (a, b) to (length, 0).
struct Rotation {
  Rotation(double a, double b) : length(Hypotenuse(a, b)) {
    if (length == 0) return;
    cosine = a / length;
    sine = b / length;
  }

  void Apply(double& a, double& b) const {
    const double rotated = a * cosine + b * sine;
    b = b * cosine - a * sine;
    a = rotated;
  }

  void ApplyToColumns(Matrix& matrix, std::size_t first, std::size_t second) const {
    const std::span<double> a = matrix.Column(first);
    const std::span<double> b = matrix.Column(second);
    const Rotation rotation = *this;  // The columns cannot alias a copy, so the loop vectorises.
    for (std::size_t row = 0; row < a.size(); ++row) rotation.Apply(a[row], b[row]);
  }

  double length;
  double cosine = 1;
  double sine = 0;
};

// Rotates a bidiagonal form until it is diagonal, from the last value to the first.
class Diagonalizer : private BidiagonalForm {
 public:
  explicit Diagonalizer(BidiagonalForm form) : BidiagonalForm(std::move(form)) {
    for (std::size_t i = 0; i < diagonal.size(); ++i) {
      norm_ = std::max(norm_, std::abs(diagonal[i]) + std::abs(above[i]));
    }
  }

  SingularValueDecomposition Run() && {
    for (std::size_t last = diagonal.size(); last-- > 0;) {
      for (int sweeps = 0;; ++sweeps) {
        const std::size_t first = SplitOffBlock(last);
        if (first == last) break;
        if (sweeps == kMaxSweeps) throw Error(SvdNoConvergenceError);
        Sweep(first, last);
      }
      if (diagonal[last] < 0) Scale(right.Column(last), -1);
      diagonal[last] = std::abs(diagonal[last]);
    }
    return {std::move(left), std::move(diagonal), std::move(right)};
  }

 private:
  bool IsNegligible(double value) const { return std::abs(value) + norm_ == norm_; }

  // Returns the beginning of the block that ends at `last` and is coupled to nothing before it.
  std::size_t SplitOffBlock(std::size_t last) {
    std::size_t first = last;
    for (; first > 0 && !IsNegligible(above[first]); --first) {
      if (IsNegligible(diagonal[first - 1])) {
        ClearRow(first - 1, last);
        break;
      }
    }
    return first;
  }

  // Pushes the other element of a row without a diagonal out to the right.
  void ClearRow(std::size_t row, std::size_t last) {
    double stray = std::exchange(above[row + 1], 0);
    for (std::size_t i = row + 1; !IsNegligible(stray); ++i) {
      const Rotation rotation(diagonal[i], stray);
      diagonal[i] = rotation.length;
      rotation.ApplyToColumns(left, i, row);
      stray = 0;
      if (i < last) rotation.Apply(above[i + 1], stray);
    }
  }

  // (d^2 - s)/d for the first diagonal element d, where the shift s is the eigenvalue of the last
  // 2 x 2 block of transpose(B) B that lies nearer to its last element.
  double ShiftedStart(std::size_t first, std::size_t last) const {
    const auto difference_of_squares = [](double a, double b) { return (a - b) * (a + b); };
    const double coupling = above[last];
    const double previous = diagonal[last - 1];
    const double gap = (difference_of_squares(previous, diagonal[last]) +
                        difference_of_squares(above[last - 1], coupling)) /
                       (2 * coupling * previous);
    const double correction = previous / (gap + CopySign(Hypotenuse(gap, 1), gap)) - coupling;
    return (difference_of_squares(diagonal[first], diagonal[last]) + coupling * correction) /
           diagonal[first];
  }

  // One QR step with an implicit shift. The first rotation puts a bulge beside the two diagonals,
  // and the others chase it down and out.
  void Sweep(std::size_t first, std::size_t last) {
    double lead = ShiftedStart(first, last);
    double bulge = above[first + 1];
    for (std::size_t i = first, next = i + 1; i < last; ++i, ++next) {
      const Rotation of_columns(lead, bulge);
      above[i] = i == first ? 0 : of_columns.length;
      bulge = 0;
      of_columns.Apply(diagonal[i], above[next]);
      of_columns.Apply(bulge, diagonal[next]);
      of_columns.ApplyToColumns(right, i, next);

      const Rotation of_rows(diagonal[i], bulge);
      diagonal[i] = of_rows.length;
      bulge = 0;
      of_rows.Apply(above[next], diagonal[next]);
      if (next < last) of_rows.Apply(bulge, above[next + 1]);
      of_rows.ApplyToColumns(left, i, next);
      lead = above[next];
    }
  }

  double norm_ = 0;
};

}  // namespace

SingularValueDecomposition SingularValueDecompose(Matrix matrix) {
  return Diagonalizer(Bidiagonalize(std::move(matrix))).Run();
}

std::vector<double> SingularValueBackSubstitute(const SingularValueDecomposition& decomposition,
                                                std::span<const double> right_side) {
  const auto& [left, values, right] = decomposition;
  std::vector<double> solution(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i] == 0) continue;
    AddScaled(solution.data(), Dot(left.Column(i), right_side) / values[i], right.Column(i));
  }
  return solution;
}

}  // namespace morvane::internal
