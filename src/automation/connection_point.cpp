/*
 * Keeps the event sinks of one COM object and calls them. Advise stores a sink under a new cookie,
 * Unadvise removes it by that cookie, and Raise passes an event to the sinks through IDispatch.
 */
#include "automation/connection_point.h"

#include <algorithm>
#include <utility>

namespace morvane::internal {

STDMETHODIMP ConnectionPoint::QueryInterface(REFIID iid, void** out) {
  const bool known = iid == __uuidof(IUnknown) || iid == __uuidof(IConnectionPoint);
  return AnswerQuery(known ? this : nullptr, out);
}

STDMETHODIMP ConnectionPoint::GetConnectionInterface(IID* out) {
  return Guard([&] { Pointee(out) = events_; });
}

STDMETHODIMP ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** out) {
  return AnswerQuery(&container_, reinterpret_cast<void**>(out));
}

STDMETHODIMP ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
  if (cookie != nullptr) *cookie = 0;
  if (sink == nullptr || cookie == nullptr) return E_POINTER;
  ComPtr<IDispatch> dispatch;
  // A sink that does not answer to the id of the event interface is still accepted with plain
  // IDispatch, because Raise needs only Invoke.
  if (FAILED(sink->QueryInterface(events_, &dispatch))) {
    sink->QueryInterface(__uuidof(IDispatch), &dispatch);
  }
  if (dispatch == nullptr) return CONNECT_E_CANNOTCONNECT;
  return Guard([&] {
    // Counting up first makes the first cookie 1, distinct from the 0 stored on failure. Unadvise
    // does not turn the counter back.
    connections_.push_back({++last_cookie_, dispatch});
    *cookie = last_cookie_;
  });
}

STDMETHODIMP ConnectionPoint::Unadvise(DWORD cookie) {
  const auto found = std::ranges::find(connections_, cookie, &Connection::cookie);
  if (found == connections_.end()) return CONNECT_E_NOCONNECTION;
  // The sink is released last, because its end may call back or release the container.
  const Connection ended = std::move(*found);
  connections_.erase(found);
  return S_OK;
}

STDMETHODIMP ConnectionPoint::EnumConnections(IEnumConnections** out) {
  return Guard([&] {
    ClearResult(out);
    *out = ConnectionEnumerator::Make(connections_).Detach();
  });
}

HRESULT ConnectionPoint::Find(REFIID iid, IConnectionPoint** out) {
  const HRESULT result =
      AnswerQuery(iid == events_ ? this : nullptr, reinterpret_cast<void**>(out));
  return result == E_NOINTERFACE ? CONNECT_E_NOCONNECTION : result;
}

HRESULT ConnectionPoint::Enumerate(IEnumConnectionPoints** out) {
  return Guard([&] {
    ClearResult(out);
    *out = PointEnumerator::Make({this}).Detach();
  });
}

void ConnectionPoint::Raise(DISPID event, std::span<const VARIANT> arguments) {
  // A sink may connect or disconnect any sink, itself too.
  for (const Connection& connection : std::vector(connections_)) {
    // With sinks 1, 2 and 3, if sink 1 disconnects 2 and connects 4, this event still reaches 3
    // but neither 2 nor 4.
    if (std::ranges::count(connections_, connection.cookie, &Connection::cookie) == 0) continue;
    // Invoke expects the last argument first, so (a, b, c) goes as c, b, a. The copies are
    // shallow: a by-reference argument still points to the caller's variable.
    std::vector<VARIANT> last_to_first(arguments.rbegin(), arguments.rend());
    DISPPARAMS parameters{last_to_first.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
    const HRESULT result =
        connection.sink->Invoke(event, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters,
                                nullptr, nullptr, nullptr);
    // A sink need not handle every event.
    if (result != DISP_E_MEMBERNOTFOUND && result != E_NOTIMPL) Check(result);
  }
}

}  // namespace morvane::internal
