/*
 * Turns the exception being handled into an HRESULT and, for library errors and standard
 * exceptions, into an IErrorInfo for the thread.
 */
#include "automation/errors.h"

#include <exception>

#include "morvane/error.h"
#include "platform/traps.h"
#include "platform/wide_text.h"

namespace morvane::internal {
namespace {

HRESULT Describe(const Error& error) {
  ComPtr<ICreateErrorInfo> draft;
  Check(CreateErrorInfo(&draft));
  Check(draft->SetSource(ToWide(error.Source()).data()));
  Check(draft->SetDescription(ToWide(error.Description()).data()));
  Check(draft->SetHelpFile(ToWide(error.HelpFile()).data()));
  Check(draft->SetHelpContext(error.HelpContext()));
  ComPtr<IErrorInfo> info;
  Check(draft.As(&info));
  Check(SetErrorInfo(0, info.Get()));
  // Hosts show the plain run-time errors of this facility under their own small numbers.
  return IsOwnCode(error.Number()) ? error.Number() : STD_CTL_SCODE(error.Number());
}

// Rethrows to find the type, so it must run inside a handler. A ComFailure matches neither clause
// and goes on to ReportException.
HRESULT DescribeException() {
  try {
    throw;
  } catch (const Error& error) {
    return Describe(error);
  } catch (const std::exception& failure) {
    return Describe(GeneralError(failure));
  }
}

}  // namespace

HRESULT ReportException() noexcept {
  // Clears what an earlier failure left, so that a bare HRESULT is not shown with a stale
  // description.
  SetErrorInfo(0, nullptr);
  try {
    return DescribeException();
  } catch (const ComFailure& failure) {
    return failure.result;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

}  // namespace morvane::internal
