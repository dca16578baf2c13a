#pragma once

#include <cstdint>
#include <string>

#include "morvane/error.h"

namespace morvane {

// The number of the Error that `work` throws, or 0 when it throws none.
template <typename Work>
std::int32_t ErrorNumberOf(Work&& work) {
  try {
    work();
  } catch (const Error& error) {
    return error.Number();
  }
  return 0;
}

// The description of the Error that `work` throws, or "" when it throws none.
template <typename Work>
std::string ErrorTextOf(Work&& work) {
  try {
    work();
  } catch (const Error& error) {
    return error.what();
  }
  return "";
}

}  // namespace morvane

#define EXPECT_ERROR(statement, number) \
  EXPECT_EQ(::morvane::ErrorNumberOf([&] { statement; }), number) << #statement

#define EXPECT_ERROR_TEXT(statement, description) \
  EXPECT_EQ(::morvane::ErrorTextOf([&] { statement; }), description) << #statement
