#pragma once

#include <cstdint>
#include <span>

#include "automation/connection_point.h"
#include "automation/owned_variant.h"
#include "morvane/variant.h"

// The events of the regression classes, as the sinks receive them. Each throws when a sink fails.
namespace morvane::internal {

// The copy of a number or an array that the sinks receive. They may change it or replace it.
class EventArgument {
 public:
  EventArgument(double number);
  EventArgument(std::span<const double> numbers);
  EventArgument(const Variant& numbers);

  // A number goes by value, an array by reference.
  VARIANT Pass();

  // Takes what the sinks have left. Throws when a typed array has lost elements or its type.
  void ReadBack(std::span<double> numbers) const;
  void ReadBack(Variant& numbers) const;

 private:
  OwnedVariant value_;
  VARTYPE passed_as_;
};

void RaiseIterationComplete(ConnectionPoint& point, std::int32_t iteration, double sse,
                            bool& abort);

// The two events of an external model, typed or Alt. They return the sinks' Success.
bool RaiseEvaluate(ConnectionPoint& point, DISPID event, EventArgument parameters, EventArgument x,
                   double& result);
bool RaiseDerivative(ConnectionPoint& point, DISPID event, EventArgument parameters,
                     EventArgument x, EventArgument& derivatives);

// Passes all five events of `regression` on to the sinks of `point`.
template <typename Native>
void ForwardEvents(Native& regression, ConnectionPoint& point) {
  const auto evaluate = [&point](DISPID event) {
    return [&point, event](const auto& parameters, const auto& x, double& result, bool& success) {
      success = RaiseEvaluate(point, event, parameters, x, result);
    };
  };
  const auto differentiate = [&point](DISPID event) {
    return [&point, event](const auto& parameters, const auto& x, auto&& results, bool& success) {
      EventArgument derivatives(results);
      success = RaiseDerivative(point, event, parameters, x, derivatives);
      if (success) derivatives.ReadBack(results);
    };
  };
  regression.OnIterationComplete([&point](std::int32_t iteration, double sse, bool& abort) {
    RaiseIterationComplete(point, iteration, sse, abort);
  });
  regression.OnEvaluateExternal(evaluate(kEvaluateExternalId));
  regression.OnEvaluateExternalAlt(evaluate(kEvaluateExternalAltId));
  regression.OnDerivativeExternal(differentiate(kDerivativeExternalId));
  regression.OnDerivativeExternalAlt(differentiate(kDerivativeExternalAltId));
}

}  // namespace morvane::internal
