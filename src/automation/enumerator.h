/*
 * Implements the COM enumerator interfaces over a vector that each enumerator owns. Next and Skip
 * ask Available how far they may go and then advance the position, while Reset and Clone act on
 * that same position. HandOut turns a list item into the element type that the host receives.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "automation/unknown.h"

namespace morvane::internal {

// A sink that listens to a connection point.
struct Connection {
  DWORD cookie;
  ComPtr<IDispatch> sink;
};

// Each hands the host an item with a reference of its own.
inline void HandOut(ComPtr<IDispatch> item, VARIANT& out) {
  out.vt = VT_DISPATCH;
  out.pdispVal = item.Detach();
}
inline void HandOut(ComPtr<IConnectionPoint> item, IConnectionPoint*& out) { out = item.Detach(); }
inline void HandOut(Connection item, CONNECTDATA& out) { out = {item.sink.Detach(), item.cookie}; }

// An IEnum... interface over a list of its own, whose items reach the host as `Element`.
template <typename Interface, typename Element, typename Item>
class Enumerator final : public Unknown<Interface> {
 public:
  static ComPtr<Interface> Make(std::vector<Item> items, std::size_t position = 0) {
    return new Enumerator(std::move(items), position);
  }

  // With three items left, a request for five hands out three, sets fetched to 3 and returns
  // S_FALSE. A request for none succeeds.
  STDMETHODIMP Next(ULONG count, Element* out, ULONG* fetched) override {
    if (fetched != nullptr) *fetched = 0;
    if (out == nullptr) return E_POINTER;
    const ULONG available = Available(count);
    for (ULONG i = 0; i < available; ++i) HandOut(items_[position_++], out[i]);
    if (fetched != nullptr) *fetched = available;
    return available == count ? S_OK : S_FALSE;
  }

  STDMETHODIMP Skip(ULONG count) override {
    const ULONG available = Available(count);
    position_ += available;
    return available == count ? S_OK : S_FALSE;
  }

  STDMETHODIMP Reset() override {
    position_ = 0;
    return S_OK;
  }

  STDMETHODIMP Clone(Interface** out) override {
    return Guard([&] {
      ClearResult(out);
      *out = Make(items_, position_).Detach();
    });
  }

 private:
  Enumerator(std::vector<Item> items, std::size_t position)
      : items_(std::move(items)), position_(position) {}

  ULONG Available(ULONG wanted) const {
    // The position never passes the size, so the subtraction cannot wrap. The minimum is at most
    // `wanted`, so it fits a ULONG.
    return static_cast<ULONG>(std::min<std::size_t>(wanted, items_.size() - position_));
  }

  // Constant, so Next copies items and cannot move them out, which lets Reset start over.
  const std::vector<Item> items_;
  std::size_t position_;
};

using ItemEnumerator = Enumerator<IEnumVARIANT, VARIANT, ComPtr<IDispatch>>;
using PointEnumerator =
    Enumerator<IEnumConnectionPoints, IConnectionPoint*, ComPtr<IConnectionPoint>>;
using ConnectionEnumerator = Enumerator<IEnumConnections, CONNECTDATA, Connection>;

}  // namespace morvane::internal
