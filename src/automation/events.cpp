/*
 * Packs the arguments of the regression events into VARIANTs, raises the events and collects what
 * the sinks changed. An EventArgument owns the copy that sinks work on, and Pass lends it out,
 * mostly by reference. RaiseWithFlag adds the closing Boolean and returns its final state.
 */
#include "automation/events.h"

#include <array>

#include "automation/conversion.h"

namespace morvane::internal {
namespace {

VARIANT ByValue(LONG number) {
  VARIANT argument{};
  argument.vt = VT_I4;
  argument.lVal = number;
  return argument;
}

VARIANT ByValue(double number) {
  VARIANT argument{};
  argument.vt = VT_R8;
  argument.dblVal = number;
  return argument;
}

// Owns nothing: the value must outlive the event.
VARIANT ByReference(VARTYPE type, void* value) {
  VARIANT argument{};
  argument.vt = type | VT_BYREF;
  argument.byref = value;
  return argument;
}

// The last argument of every event is a Boolean by reference. Returns what the sinks left in it.
template <typename... Arguments>
bool RaiseWithFlag(ConnectionPoint& point, DISPID event, bool flag, const Arguments&... arguments) {
  VARIANT_BOOL answer = ToHost(flag);
  point.Raise(event, std::array{arguments..., ByReference(VT_BOOL, &answer)});
  return FromHost(answer);
}

}  // namespace

EventArgument::EventArgument(double number) : value_(ByValue(number)), passed_as_(VT_R8) {}

EventArgument::EventArgument(std::span<const double> numbers) : passed_as_(VT_ARRAY | VT_R8) {
  value_.parray = ToHost(numbers);
  // Set only after the array exists, so a failure in ToHost leaves no array type without an array.
  value_.vt = passed_as_;
}

EventArgument::EventArgument(const Variant& numbers)
    : value_(ToHost(numbers)), passed_as_(VT_VARIANT) {}

// The references point into this object, so it must stay in place until the event is over.
VARIANT EventArgument::Pass() {
  if (passed_as_ == VT_R8) return value_;
  if (passed_as_ == VT_VARIANT) return ByReference(passed_as_, static_cast<VARIANT*>(&value_));
  return ByReference(passed_as_, &value_.parray);
}

void EventArgument::ReadBack(std::span<double> numbers) const {
  ArrayArgument array(value_.parray);
  // The view depends on `array`, which therefore needs a name and a longer life.
  const ArrayView<const double> view = array;
  for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = view(i);
}

void EventArgument::ReadBack(Variant& numbers) const { numbers = FromHost(value_); }

void RaiseIterationComplete(ConnectionPoint& point, std::int32_t iteration, double sse,
                            bool& abort) {
  // ToHost makes the iteration a LONG. A plain int would be ambiguous between the two ByValue
  // overloads.
  abort =
      RaiseWithFlag(point, kIterationCompleteId, abort, ByValue(ToHost(iteration)), ByValue(sse));
}

bool RaiseEvaluate(ConnectionPoint& point, DISPID event, EventArgument parameters, EventArgument x,
                   double& result) {
  // The flag starts as false, so an evaluation that no sink confirms counts as failed.
  return RaiseWithFlag(point, event, false, parameters.Pass(), x.Pass(),
                       ByReference(VT_R8, &result));
}

bool RaiseDerivative(ConnectionPoint& point, DISPID event, EventArgument parameters,
                     EventArgument x, EventArgument& derivatives) {
  // Changes to parameters and x end with these copies; only derivatives is the caller's.
  return RaiseWithFlag(point, event, false, parameters.Pass(), x.Pass(), derivatives.Pass());
}

}  // namespace morvane::internal
