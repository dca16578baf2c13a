#pragma once

#include <span>
#include <vector>

namespace morvane::internal {

// Raises the events of an external model. The host gets fresh copies each time, so nothing it does
// to them reaches the library.
class HostCaller {
 public:
  // Whether the handler returned and reported success.
  template <typename Event, typename Output>
  bool Call(const Event& event, std::span<const double> parameters, std::span<const double> point,
            Output& output) {
    parameters_.assign(parameters.begin(), parameters.end());
    point_.assign(point.begin(), point.end());
    bool success = false;
    return event.Raise(parameters_, point_, output, success) && success;
  }

 private:
  std::vector<double> parameters_;
  std::vector<double> point_;
};

}  // namespace morvane::internal
