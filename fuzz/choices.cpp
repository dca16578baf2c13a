/*
 * Turns the front bytes of an input into integers, doubles and columns of data. Byte takes one
 * byte off the view, and Below, Number and Column are built on it, so the order of calls decides
 * what a byte means. Number also remembers its latest result, which a later call can repeat or
 * replace by a neighbour.
 */
#include "choices.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace morvane::fuzz {
namespace {

using Limits = std::numeric_limits<double>;

// clang-format off
constexpr double kEdges[] = {
    0, 0.5, 1, 171, 707, 709.78, 819, 16383, 32767, 32767.5, 2147483647, 2147483647.5, 0x1p53, 0x1p63,
    1e-150, 1e150, 1e154, 1e300, Limits::epsilon(), Limits::denorm_min(), Limits::min(),
    Limits::max(), Limits::infinity(), Limits::quiet_NaN(), Limits::signaling_NaN()};
// clang-format on

}  // namespace

std::int32_t Choices::Below(std::size_t count) {
  std::size_t value = Byte();
  // The second byte is taken only when needed and counts as the high one: 1 then 2 gives 513
  // before the remainder.
  if (count > 256) value += Byte() * 256;
  return static_cast<std::int32_t>(value % count);
}

double Choices::Number() {
  const int kind = Below(16);
  const double sign = kind < 8 ? 1 : -1;
  switch (kind % 8) {
    case 0:
    case 1:
      return latest_ = sign * (1 + Byte());
    case 2:
      return latest_ = sign * Byte() / 64;
    case 3:
      return latest_ = sign * Below(65536) / 3;
    case 4:
      return latest_ = sign * OneOf(kEdges);
    case 5:
      // Exponents run from -1074 to 1023, the whole range of powers of two that a double can hold.
      return latest_ = std::ldexp(sign, Below(2098) - 1074);
    case 6:
      return latest_ = Flag() ? latest_ : std::nextafter(latest_, sign * Limits::infinity());
    default:
      std::uint64_t bits = 0;
      for (std::size_t i = 0; i < sizeof bits; ++i) bits = bits << 8 | Byte();
      return latest_ = std::bit_cast<double>(bits);
  }
}

std::vector<double> Choices::Column(std::size_t rows) {
  const bool is_even = Flag();
  const double origin = Flag() ? Number() : 0;
  const double scale = Number();
  // The ripple differs from column to column, so that they are independent.
  const double frequency = std::sqrt(++num_columns_);
  std::vector<double> column;
  for (double row = 1; column.size() < rows; ++row) {
    const double ripple = is_even ? 0 : 0.4 * std::sin(frequency * row * row);
    column.push_back(origin + scale * (row + ripple));
  }
  for (int count = Below(8); count > 0 && rows > 0; --count) {
    const std::int32_t row = Below(rows);
    // Lets Number repeat the element before or give its nearest neighbour, which makes ties and
    // almost equal values.
    latest_ = column[std::max(row - 1, 0)];
    column[row] = Number();
  }
  return column;
}

std::string_view Choices::Line() {
  const std::string_view line = bytes_.substr(0, bytes_.find('\n'));
  // The last line may lack a line feed, and then only its own length can be removed.
  bytes_.remove_prefix(std::min(line.size() + 1, bytes_.size()));
  return line;
}

std::uint8_t Choices::Byte() {
  if (bytes_.empty()) return 0;
  const char byte = bytes_.front();
  bytes_.remove_prefix(1);
  return static_cast<std::uint8_t>(byte);
}

}  // namespace morvane::fuzz
