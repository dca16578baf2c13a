#pragma once

#include <string>
#include <string_view>

#include "platform/user_locale.h"

// Model text from one notation to the other, character by character. Both conversions exchange the
// decimal and list separators, and drop any other character that is the local thousands separator.
namespace morvane::internal {

std::string EnglishToLocal(std::string_view text, const UserLocale& locale);
std::string LocalToEnglish(std::string_view text, const UserLocale& locale);

}  // namespace morvane::internal
