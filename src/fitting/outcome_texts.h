#pragma once

#include <string>
#include <string_view>

// How the log and LastSolveError word the end of a fit, of a regression or of a spline.
namespace morvane::internal {

inline constexpr std::string_view kSolutionComplete = "Solution complete";
inline constexpr std::string_view kSolutionFailed = "Solution failed";
inline constexpr std::string_view kNotEnoughData = "Solution failed: not enough data points";
inline constexpr std::string_view kSolutionRejected =
    "Solution rejected based on poor goodness of fit statistics";

// The stored reason as the host reads it: on one line, and never empty.
inline std::string ReasonForHost(std::string reason) {
  if (reason.empty()) return "No errors";
  std::erase_if(reason, [](char c) { return c == '\r' || c == '\n'; });
  return reason;
}

}  // namespace morvane::internal
