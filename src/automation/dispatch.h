/*
 * Implements IDispatch for a dual interface on top of its type library, along with error and class
 * information. Invoke checks the host's pointers and then calls InvokeMember, which a derived
 * class may override to adjust the arguments before the type library takes over. Run and Guard
 * turn exceptions into HRESULTs on the way out.
 */
#pragma once

#include "automation/typed_references.h"
#include "automation/unknown.h"

namespace morvane::internal {

// An automation object of the type library's `Class`. The system's dispatcher reads the type
// library and turns each late-bound call into a call of the dual `Interface`.
template <typename Class, typename Interface, typename... Others>
class Dispatch : public Unknown<Interface, ISupportErrorInfo, IProvideClassInfo, Others...> {
 public:
  STDMETHODIMP GetTypeInfoCount(UINT* count) final {
    return Guard([&] { Pointee(count) = 1; });
  }

  STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** result) final {
    return Guard([&] {
      ClearResult(result);
      if (index != 0) throw ComFailure{DISP_E_BADINDEX};
      *result = TypeInfo(__uuidof(Interface)).Detach();
    });
  }

  STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID, DISPID* ids) final {
    if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    if (names == nullptr || ids == nullptr || count == 0) return E_INVALIDARG;
    return Guard([&] { return TypeInfo(__uuidof(Interface))->GetIDsOfNames(names, count, ids); });
  }

  STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* arguments,
                      VARIANT* result, EXCEPINFO* exception, UINT* bad_argument) final {
    if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    // A null array is accepted only with a count of zero. InvokeMember and its overrides depend on
    // this.
    if (arguments == nullptr || (arguments->cArgs > 0 && arguments->rgvarg == nullptr) ||
        (arguments->cNamedArgs > 0 && arguments->rgdispidNamedArgs == nullptr)) {
      return E_INVALIDARG;
    }
    // InvokeMember takes the DISPPARAMS by value, so an override can point it to other arrays
    // without touching the host's struct.
    return Run(
        [&] { return InvokeMember(id, flags, *arguments, result, exception, bad_argument); });
  }

  STDMETHODIMP InterfaceSupportsErrorInfo(REFIID iid) final {
    // IDispatch gets S_OK too, because FindInterface answers it with the same pointer.
    return FindInterface(iid) == static_cast<Interface*>(this) ? S_OK : S_FALSE;
  }

  STDMETHODIMP GetClassInfo(ITypeInfo** result) final {
    return Guard([&] {
      ClearResult(result);
      *result = TypeInfo(__uuidof(Class)).Detach();
    });
  }

 protected:
  // Guard, with a reference of its own: an event handler may release the host's last one.
  template <typename Work>
  HRESULT Run(Work&& work) {
    // Declared outside Guard, so the object outlives the work and the reporting of any exception
    // from it.
    const ComPtr<Interface> keep_alive = static_cast<Interface*>(this);
    return Guard(work);
  }

  virtual HRESULT InvokeMember(DISPID id, WORD flags, DISPPARAMS arguments, VARIANT* result,
                               EXCEPINFO* exception, UINT* bad_argument) {
    const ComPtr<ITypeInfo> type = TypeInfo(__uuidof(Interface));
    // Built by the first call and then shared by all objects of this instantiation. If the
    // constructor throws, the next call tries again.
    static const TypedReferences typed_references(*type.Get());
    return typed_references.Invoke(*type.Get(), static_cast<Interface*>(this), id, flags, arguments,
                                   result, exception, bad_argument);
  }

  IUnknown* FindInterface(REFIID iid) override {
    return Dispatch::Unknown::FindInterface(iid == __uuidof(IDispatch) ? __uuidof(Interface) : iid);
  }
};

}  // namespace morvane::internal
