/*
 * Writes doubles as text through std::to_chars, rounded for people in FormatGeneral and exact for
 * programs in FormatPlain.
 */
#include "platform/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace morvane::internal {
namespace {

template <typename... Precision>
std::string ToChars(double value, std::chars_format format, Precision... precision) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Enough for 17 digits with sign, point and exponent. Fixed notation fits only because
  // FormatPlain limits it to magnitudes from 1e-4 to below 1e15; 1e300 would need 301 digits.
  char buffer[32];
  char* const end = std::to_chars(buffer, std::end(buffer), value, format, precision...).ptr;
  std::replace(buffer, end, 'e', 'E');
  return std::string(buffer, end);
}

}  // namespace

std::string FormatGeneral(double value, const UserLocale& locale) {
  // Also catches negative zero, which would otherwise show as -0.
  if (value == 0) return "0";
  std::string text = ToChars(value, std::chars_format::general, kGeneralDigits);
  if (const std::size_t point = text.find('.'); point != std::string::npos) {
    text.replace(point, 1, DecimalMark(locale));
  }
  return text;
}

std::string FormatPlain(double value) {
  constexpr double kSmallestFixed = 1e-4;
  constexpr double kSmallestWithExponent = 1e15;
  const double magnitude = std::isfinite(value) ? std::abs(value) : 0;
  const bool fixed =
      magnitude == 0 || (kSmallestFixed <= magnitude && magnitude < kSmallestWithExponent);
  return ToChars(value, fixed ? std::chars_format::fixed : std::chars_format::scientific);
}

}  // namespace morvane::internal
