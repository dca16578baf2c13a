#pragma once

#include <cmath>
#include <span>
#include <type_traits>

#include "choices.h"
#include "morvane/morvane.h"

namespace morvane::fuzz {

// Each fuzzer defines this. Any exception that leaves it is a finding.
void Fuzz(Choices input);

// Gives the user English or one of several made-up locales, until the next call.
void ChooseLocale(Choices& choices);

// Reports a finding unless the promise is kept.
void Require(bool is_kept, const char* promise);

inline void RequireFinite(double result) { Require(std::isfinite(result), "a result is finite"); }
inline void RequireFinite(std::span<const double> results) {
  for (const double result : results) RequireFinite(result);
}

// Reports an exception of the standard library that a trap has dressed up as an Error.
void RequireIntended(const Error& error);

// Runs `work`, which may throw Error, and returns whether it did not. The numbers that it returns
// must be finite.
template <typename Work>
bool Attempt(Work work) {
  try {
    if constexpr (std::is_void_v<decltype(work())>) {
      work();
    } else {
      RequireFinite(work());
    }
    return true;
  } catch (const Error& error) {
    RequireIntended(error);
    return false;
  }
}

}  // namespace morvane::fuzz
