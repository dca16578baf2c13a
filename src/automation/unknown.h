#pragma once

#include <atomic>

#include "automation/errors.h"
#include "automation/module.h"

namespace morvane::internal {

// Completes a QueryInterface that has found `found`, or null.
inline HRESULT AnswerQuery(IUnknown* found, void** result) {
  if (result == nullptr) return E_POINTER;
  *result = found;
  if (found == nullptr) return E_NOINTERFACE;
  found->AddRef();
  return S_OK;
}

// IUnknown for an object on the heap with the given interfaces; the first is its identity. It
// starts without references, so hand a new one to a ComPtr.
template <typename First, typename... Others>
class Unknown : public First, public Others... {
 public:
  Unknown() { LockModule(); }
  virtual ~Unknown() { UnlockModule(); }

  STDMETHODIMP QueryInterface(REFIID iid, void** result) final {
    return AnswerQuery(FindInterface(iid), result);
  }

  STDMETHODIMP_(ULONG) AddRef() final { return ++references_; }

  STDMETHODIMP_(ULONG) Release() final {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual IUnknown* FindInterface(REFIID iid) {
    if (iid == __uuidof(IUnknown) || iid == __uuidof(First)) return static_cast<First*>(this);
    IUnknown* found = nullptr;
    ((found = iid == __uuidof(Others) ? static_cast<Others*>(this) : found), ...);
    return found;
  }

 private:
  std::atomic<ULONG> references_ = 0;
};

}  // namespace morvane::internal
