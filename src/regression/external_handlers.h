#pragma once

#include <algorithm>
#include <functional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/array_input.h"
#include "evaluate/event.h"
#include "morvane/variant.h"

// The library raises the events of an external model with spans. A host's handler may want x as one
// number, or its arrays as Variants; this puts the conversion in front of it.
namespace morvane::internal {

// An array that the handler reads, as a Wanted. A Variant is a fresh copy, so the handler may do
// with it as it likes.
template <typename Wanted>
auto ConvertForHandler(std::span<const double> values) {
  if constexpr (std::is_same_v<Wanted, double>) {
    return values[0];
  } else if constexpr (std::is_same_v<Wanted, Variant&>) {
    return Variant(std::vector(values.begin(), values.end()));
  } else {
    return values;
  }
}

template <typename Parameters, typename X, typename WantedOutput, typename Output>
void Connect(Event<std::span<const double>, std::span<const double>, Output, bool&>& event,
             std::function<void(Parameters, X, WantedOutput, bool&)> handler) {
  if (!handler) return event.Connect(nullptr);
  event.Connect([handler = std::move(handler)](std::span<const double> parameters,
                                               std::span<const double> x, Output output,
                                               bool& success) {
    auto their_parameters = ConvertForHandler<Parameters>(parameters);
    auto their_x = ConvertForHandler<X>(x);
    if constexpr (std::is_same_v<WantedOutput, Output>) {
      handler(their_parameters, their_x, output, success);
    } else {
      Variant derivatives = ConvertForHandler<WantedOutput>(output);
      handler(their_parameters, their_x, derivatives, success);
      // What throws here fails the event, as if the handler had.
      if (!success) return;
      std::ranges::copy(ReadVector<Variant>(derivatives.AsArray(), output.size()), output.begin());
    }
  });
}

}  // namespace morvane::internal
