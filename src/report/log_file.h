#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace morvane::internal {

// The two lines that open every solution log, each with its kLineBreak:
//
//   Morvane version 2.0.43 (CubicSpline object)
//   Date/Time: <`started` as local time in the user's locale>
std::string LogHeader(std::string_view class_name, std::chrono::system_clock::time_point started);

// Writes `log` and one more line break, which sets appended logs apart. Throws mrvErrorFileWrite.
void WriteLogFile(const std::string& path, std::string_view log, bool append);

}  // namespace morvane::internal
