#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

#include "platform/user_locale.h"

namespace morvane {

// The fixture of suites named ...InGerman, which CTest starts under de_DE.
class GermanTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* locale = std::getenv("LC_ALL");
    if (locale == nullptr || !std::string_view(locale).starts_with("de_DE")) {
      GTEST_SKIP() << "needs LC_ALL=de_DE.UTF-8";
    }
    ASSERT_EQ(internal::CurrentLocale().decimal_separator, ",") << "de_DE is not installed";
  }
};

}  // namespace morvane
