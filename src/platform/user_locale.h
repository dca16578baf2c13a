#pragma once

#include <string>

namespace morvane::internal {

// How the user writes numbers and dates. The defaults are English notation. A separator is one
// character in UTF-8, or empty where the user's is a blank.
struct UserLocale {
  std::string decimal_separator = ".";
  std::string list_separator = ",";
  std::string thousands_separator = ",";
  std::string date_separator = "/";
};

// The user's locale, read when this thread first asks and fixed from then on.
const UserLocale& CurrentLocale();

}  // namespace morvane::internal
