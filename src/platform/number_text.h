#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/user_locale.h"

// Numbers from and to text. A value that is not finite is written NaN, Infinity or -Infinity.
namespace morvane::internal {

// The finite number that `text` spells in `locale`, if it spells one: an optional sign, digits with
// at most one decimal separator and an optional exponent, with blanks around them. A number too
// small for a double is 0.
//
// Thousands separators count only where they group digits. So in German 1.500 is 1500, but 1.5 and
// the date 1.2.2000 are not numbers.
std::optional<double> ParseNumber(std::string_view text, const UserLocale& locale);

inline constexpr int kGeneralDigits = 15;

// For people: up to kGeneralDigits significant digits, as in 0.25, 1234567 and 1E-10.
std::string FormatGeneral(double value, const UserLocale& locale);

// For programs: the fewest digits that read back to the same bits, with "." whatever the locale.
// The exponent appears as in FormatGeneral.
std::string FormatPlain(double value);

// The separators as they stand in a number, where neither can be empty.
inline std::string_view DecimalMark(const UserLocale& locale) {
  return locale.decimal_separator.empty() ? "." : std::string_view(locale.decimal_separator);
}
inline std::string_view GroupMark(const UserLocale& locale) {
  return locale.thousands_separator.empty() ? " " : std::string_view(locale.thousands_separator);
}

}  // namespace morvane::internal
