#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/user_locale.h"

namespace morvane::internal {

// The finite number that `text` spells in `locale`, if it spells one.
std::optional<double> ParseNumber(std::string_view text, const UserLocale& locale);

// For people: up to 15 significant digits, as in 0.25, 1234567 and 1E-10.
std::string FormatGeneral(double value, const UserLocale& locale);

// For programs: the fewest digits that read back to the same bits, with "." whatever the locale.
std::string FormatPlain(double value);

}  // namespace morvane::internal
