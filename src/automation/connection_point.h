#pragma once

#include <span>
#include <vector>

#include "automation/enumerator.h"

namespace morvane::internal {

// The sinks that listen to one outgoing interface. It is a member of its container, and shares the
// container's references.
class ConnectionPoint final : public IConnectionPoint {
 public:
  ConnectionPoint(IConnectionPointContainer& container, REFIID events)
      : container_(container), events_(events) {}

  STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
  STDMETHODIMP_(ULONG) AddRef() override { return container_.AddRef(); }
  STDMETHODIMP_(ULONG) Release() override { return container_.Release(); }

  STDMETHODIMP GetConnectionInterface(IID* out) override;
  STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** out) override;
  STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
  STDMETHODIMP Unadvise(DWORD cookie) override;
  STDMETHODIMP EnumConnections(IEnumConnections** out) override;

  // The container's two members, for a container that has only this point.
  HRESULT Find(REFIID iid, IConnectionPoint** out);
  HRESULT Enumerate(IEnumConnectionPoints** out);

  // Calls the sinks in the order in which they were connected. Each sees what those before it
  // stored through the references. Throws as soon as one fails.
  void Raise(DISPID event, std::span<const VARIANT> arguments);

 private:
  IConnectionPointContainer& container_;
  const IID events_;
  std::vector<Connection> connections_;
  DWORD last_cookie_ = 0;
};

}  // namespace morvane::internal
