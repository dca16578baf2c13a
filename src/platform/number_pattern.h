#pragma once

#include <string>

#include "platform/pattern_tokens.h"
#include "platform/user_locale.h"

// The number symbols of a display pattern:
//
//   0      a digit, or a zero
//   #      a digit, or nothing
//   .      the decimal separator
//   ,      between digits, groups thousands; after the last whole digit, divides by 1000
//   %      multiplies by 100
//   E+ E-  an exponent whose sign always shows, or only when negative; digits must follow
namespace morvane::internal {

bool HasDigitSymbol(const PatternSection& section);

struct PatternedNumber {
  std::string text;
  bool rounds_to_zero;
};

// The magnitude of a finite value, without its sign. It is first rounded as by FormatGeneral, and
// then half away from zero, so that 2.675 shows as 2.68 like the decimal it stands for.
PatternedNumber FormatMagnitude(double value, const PatternSection& section,
                                const UserLocale& locale);

}  // namespace morvane::internal
