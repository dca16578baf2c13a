#pragma once

#include <string>
#include <string_view>

#include "platform/user_locale.h"

namespace morvane::internal {

// Whether `pattern` means no pattern: it is empty, or "General" in any case.
bool IsGeneralPattern(std::string_view pattern);

// `value` as `pattern` shows it in `locale`. Patterns are written in English notation, and every
// text is one. A value that the pattern cannot show comes out as from FormatGeneral.
//
//   names     General Number, Currency, Fixed, Standard, Percent, Scientific, Yes/No, True/False,
//             On/Off, General Date, and Long, Medium or Short with Date or Time
//   sections  positive;negative;zero
//   literals  "text", \c and every character without a meaning
//   numbers   0 # . , % E+ E- e+ e-                                  (number_pattern.h)
//   dates     c d w m q y h n s ttttt AM/PM A/P AMPM / :             (date_pattern.h)
std::string FormatWithPattern(double value, std::string_view pattern, const UserLocale& locale);

}  // namespace morvane::internal
