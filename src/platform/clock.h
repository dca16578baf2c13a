#pragma once

#include <chrono>
#include <string>

namespace morvane::internal {

// The date and time in the user's locale and time zone.
std::string FormatLocalTime(std::chrono::system_clock::time_point time);

}  // namespace morvane::internal
