#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "platform/text_file.h"

namespace morvane::internal {

// Appends the texts and a line break.
template <typename... Texts>
void AddLine(std::string& log, const Texts&... texts) {
  (log.append(texts), ...);
  log.append(kLineBreak);
}

// The two lines that open every solution log, each with its kLineBreak:
//
//   Morvane version 2.0.43 (CubicSpline object)
//   Date/Time: <`started` as local time in the user's locale>
std::string LogHeader(std::string_view class_name, std::chrono::system_clock::time_point started);

// Writes `log` and one more line break, which sets appended logs apart. Throws mrvErrorFileWrite.
void WriteLogFile(const std::string& path, std::string_view log, bool append);

}  // namespace morvane::internal
