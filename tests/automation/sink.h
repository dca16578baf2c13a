#pragma once

#include <functional>
#include <utility>

#include "automation/host.h"

namespace host {

// An event sink on the stack. The handler gets the arguments from the first to the last.
class Sink : public IDispatch {
 public:
  using Arguments = std::vector<VARIANT>;
  using Handler = std::function<HRESULT(DISPID event, const Arguments& arguments)>;

  explicit Sink(Handler handler) : handler_(std::move(handler)) {}
  ~Sink() { EXPECT_EQ(references_, 0u); }

  // Finds the outgoing interface as a generic host does. The sink keeps no reference to `source`.
  void Connect(IUnknown* source) {
    ComPtr<IConnectionPointContainer> container;
    ASSERT_OK(source->QueryInterface(__uuidof(IConnectionPointContainer), &container));
    ComPtr<IEnumConnectionPoints> points;
    ASSERT_OK(container->EnumConnectionPoints(&points));
    ComPtr<IConnectionPoint> point;
    ASSERT_OK(points->Next(1, &point, nullptr));
    ASSERT_OK(point->Advise(this, &cookie_));
    point_ = point.Get();
  }
  HRESULT Disconnect() { return point_->Unadvise(cookie_); }

  // Claims every interface, so it also serves as a foreign object that lies.
  STDMETHODIMP QueryInterface(REFIID, void** out) override {
    *out = this;
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
  STDMETHODIMP_(ULONG) Release() override { return --references_; }

  STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }

  STDMETHODIMP Invoke(DISPID event, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT* result,
                      EXCEPINFO*, UINT*) override {
    // As its own default property it is a circle.
    if (event == DISPID_VALUE) {
      result->vt = VT_DISPATCH;
      return QueryInterface(IID_IDispatch, &result->byref);
    }
    const Arguments reversed(parameters->rgvarg, parameters->rgvarg + parameters->cArgs);
    return handler_(event, {reversed.rbegin(), reversed.rend()});
  }

 private:
  Handler handler_;
  IConnectionPoint* point_ = nullptr;
  DWORD cookie_ = 0;
  ULONG references_ = 0;
};

}  // namespace host
