#pragma once

#include <functional>
#include <memory>
#include <span>
#include <utility>

#include "platform/checked_arithmetic.h"

namespace morvane::internal {

// A call into the host.
template <typename... Arguments>
class Event {
 public:
  using Handler = std::function<void(Arguments...)>;

  void Connect(Handler handler) {
    handler_ = handler ? std::make_shared<const Handler>(std::move(handler)) : nullptr;
  }

  // Returns false when the handler throws. Without a handler nothing happens.
  [[nodiscard]] bool Raise(Arguments... arguments) const {
    // The copy keeps a handler alive that replaces itself.
    const std::shared_ptr<const Handler> handler = handler_;
    if (handler == nullptr) return true;
    try {
      const HostArithmetic host_arithmetic;
      (*handler)(arguments...);
      return true;
    } catch (...) {
      return false;
    }
  }

 private:
  std::shared_ptr<const Handler> handler_;
};

// The events of an external model: (parameters, point, result or derivatives, success). The
// regression classes put the conversion to Variants in front of the handlers of the Alt events.
struct ExternalEvents {
  using Evaluate = Event<std::span<const double>, std::span<const double>, double&, bool&>;
  using Derivative =
      Event<std::span<const double>, std::span<const double>, std::span<double>, bool&>;

  Evaluate evaluate;
  Evaluate evaluate_alt;
  Derivative derivative;
  Derivative derivative_alt;
};

}  // namespace morvane::internal
