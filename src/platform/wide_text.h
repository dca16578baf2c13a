#pragma once

#include <string>
#include <string_view>

// Between UTF-8 and the UTF-16 of Windows. A malformed character becomes U+FFFD.
namespace morvane::internal {

std::wstring ToWide(std::string_view text);
std::string ToUtf8(std::wstring_view text);

}  // namespace morvane::internal
