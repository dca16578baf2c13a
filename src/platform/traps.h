#pragma once

#include <cstdint>
#include <exception>

#include "morvane/error.h"

// The ways in which a public member reports a failure of its work. Each runs `work` and returns
// what it returns. A member's guards stand outside its trap, so that they arrive unchanged.
namespace morvane::internal {

// From now on, errors thrown on this thread name the library's help file.
void SetErrorHelpFile();

constexpr bool IsOwnCode(std::int32_t number) {
  return number >= mrvErrorGeneral && number <= mrvErrorExpectedVariantArray;
}

// mrvErrorGeneral with the description of `failure`.
Error GeneralError(const std::exception& failure);

// Every failure becomes mrvErrorGeneral, the library's own codes too.
template <typename Work>
decltype(auto) WrapFailures(Work&& work) {
  try {
    return work();
  } catch (const std::exception& failure) {
    throw GeneralError(failure);
  }
}

// The library's own codes pass; every other failure becomes mrvErrorGeneral.
template <typename Work>
decltype(auto) PassOwnCodes(Work&& work) {
  try {
    return work();
  } catch (const Error& failure) {
    if (IsOwnCode(failure.Number())) throw;
    throw GeneralError(failure);
  } catch (const std::exception& failure) {
    throw GeneralError(failure);
  }
}

// Every failure becomes `code`.
template <typename Work>
decltype(auto) ReportFailuresAs(ErrorCodeEnum code, Work&& work) {
  try {
    return work();
  } catch (const std::exception&) {
    throw Error(code);
  }
}

// The run-time error `number` becomes `code`; the rest is as in PassOwnCodes.
template <typename Work>
decltype(auto) MapFailure(RunTimeErrorEnum number, ErrorCodeEnum code, Work&& work) {
  return PassOwnCodes([&]() -> decltype(auto) {
    try {
      return work();
    } catch (const Error& failure) {
      if (failure.Number() == number) throw Error(code);
      throw;
    }
  });
}

}  // namespace morvane::internal
