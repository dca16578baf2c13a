#pragma once

#include <type_traits>

#include "automation/com.h"
#include "platform/checked_arithmetic.h"

namespace morvane::internal {

// A failure that reaches the host as a bare HRESULT.
struct ComFailure {
  HRESULT result;
};

inline void Check(HRESULT result) {
  if (FAILED(result)) throw ComFailure{result};
}

// What a pointer from the host points to.
template <typename T>
T& Pointee(T* pointer) {
  if (pointer == nullptr) throw ComFailure{E_POINTER};
  return *pointer;
}

// Empties the place of a result, so that it is valid if the call fails.
template <typename T>
T& ClearResult(T* result) {
  return Pointee(result) = T{};
}

// Describes the exception being handled in the thread's IErrorInfo, and returns its HRESULT.
HRESULT ReportException() noexcept;

// The edge of the server: `work` runs with the host's floating-point traps masked, and no exception
// gets past. `work` returns an HRESULT, or nothing for S_OK.
template <typename Work>
HRESULT Guard(Work&& work) noexcept {
  try {
    const CheckedArithmetic arithmetic;
    if constexpr (std::is_void_v<decltype(work())>) {
      work();
      return S_OK;
    } else {
      return work();
    }
  } catch (...) {
    return ReportException();
  }
}

}  // namespace morvane::internal
