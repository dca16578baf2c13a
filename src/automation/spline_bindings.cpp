/*
 * Exposes the native cubic spline and its cubics to automation hosts as COM interfaces. The
 * methods hold no logic: they pass a native member and its arguments to Get when there is a
 * result, and to Call or Run when there is none. The bindings are private to this file, so other
 * code obtains them through the ToHost overloads, chosen by the native type.
 */
#include "automation/binding.h"

namespace morvane::internal {
namespace {

// The first name is looked up from this namespace and is the native type that ToHost shares, the
// one with :: is global, and the underscored one is the interface that the host receives.
class CubicInformationBinding final
    : public Binding<CubicInformation, ::CubicInformation, _CubicInformation> {
 public:
  using Binding::Binding;

  STDMETHODIMP get_a(double* out) override { return Get(out, &Native::a); }
  STDMETHODIMP get_b(double* out) override { return Get(out, &Native::b); }
  STDMETHODIMP get_c(double* out) override { return Get(out, &Native::c); }
  STDMETHODIMP get_d(double* out) override { return Get(out, &Native::d); }
  STDMETHODIMP get_UpperBound(double* out) override { return Get(out, &Native::UpperBound); }
  STDMETHODIMP get_LowerBound(double* out) override { return Get(out, &Native::LowerBound); }
  STDMETHODIMP get_Interval(LONG* out) override { return Get(out, &Native::Interval); }
};

class CubicSplineBinding final : public Binding<CubicSpline, ::CubicSpline, _CubicSpline> {
 public:
  using Binding::Binding;

  // Get takes the result pointer first, although COM puts it last, and then the native member and
  // its arguments.
  STDMETHODIMP GetCubicByInterval(LONG interval, _CubicInformation** out) override {
    return Get(out, &Native::GetCubicByInterval, interval);
  }
  STDMETHODIMP GetCubicByValue(double x, _CubicInformation** out) override {
    return Get(out, &Native::GetCubicByValue, x);
  }
  STDMETHODIMP get_NumIntervals(LONG* out) override { return Get(out, &Native::NumIntervals); }
  STDMETHODIMP get_LastSolveError(BSTR* out) override { return Get(out, &Native::LastSolveError); }
  STDMETHODIMP CalculateIntegral(double lower, double upper, double* out) override {
    return Get(out, &Native::CalculateIntegral, lower, upper);
  }
  STDMETHODIMP Fit(SAFEARRAY** x, SAFEARRAY** y) override { return Call(&Native::Fit, x, y); }
  STDMETHODIMP FitCollection(_DataCollection* data) override {
    // CollectionOf is evaluated inside the lambda, so an exception from it starts within Run, as
    // one from the fit does, and not in this method.
    return Run([&] { native().FitCollection(*CollectionOf(data)); });
  }
  STDMETHODIMP CalculateRoots(double y, double lower, double upper, LONG intervals,
                              SAFEARRAY** out) override {
    return Get(out, &Native::CalculateRoots, y, lower, upper, intervals);
  }
  STDMETHODIMP CalculateDerivative(double x, double* out) override {
    return Get(out, &Native::CalculateDerivative, x);
  }
  STDMETHODIMP get_ResultTables(_DataCollection** out) override {
    return Get(out, &Native::ResultTables);
  }
  STDMETHODIMP get_NumObservations(LONG* out) override {
    return Get(out, &Native::NumObservations);
  }
  STDMETHODIMP SaveLog(BSTR path, VARIANT_BOOL append) override {
    return Call(&Native::SaveLog, path, append);
  }
  STDMETHODIMP SaveTSL(BSTR path, LONG major, LONG minor) override {
    return Call(&Native::SaveTSL, path, major, minor);
  }
  STDMETHODIMP PredictValue(double x, double* out) override {
    return Get(out, &Native::PredictValue, x);
  }
  // Both parameters are SAFEARRAY**, so exchanging the input and the result would still compile.
  STDMETHODIMP PredictArray(SAFEARRAY** x, SAFEARRAY** out) override {
    return Get(out, &Native::PredictArray, x);
  }
  STDMETHODIMP get_IsSolved(VARIANT_BOOL* out) override { return Get(out, &Native::IsSolved); }
  STDMETHODIMP get_Tag(BSTR* out) override { return Get(out, &Native::Tag); }
  STDMETHODIMP put_Tag(BSTR text) override { return Call(&Native::SetTag, text); }
  STDMETHODIMP ClearFit() override { return Call(&Native::ClearFit); }
  // The Alt members have VARIANT pointers where Fit, PredictArray and CalculateRoots have arrays.
  // The dispatcher takes any Variant there, so TypedReferences makes no typed copy for them.
  STDMETHODIMP FitAlt(VARIANT* x, VARIANT* y) override { return Call(&Native::FitAlt, x, y); }
  STDMETHODIMP PredictArrayAlt(VARIANT* x, VARIANT* out) override {
    return Get(out, &Native::PredictArrayAlt, x);
  }
  STDMETHODIMP CalculateRootsAlt(double y, double lower, double upper, LONG intervals,
                                 VARIANT* out) override {
    return Get(out, &Native::CalculateRootsAlt, y, lower, upper, intervals);
  }
};

}  // namespace

// The caller's share of the native object is moved on, not copied.
ComPtr<_CubicInformation> ToHost(std::shared_ptr<CubicInformation> native) {
  return FindOrMake<CubicInformationBinding>(std::move(native));
}

ComPtr<_CubicSpline> ToHost(std::shared_ptr<CubicSpline> native) {
  return FindOrMake<CubicSplineBinding>(std::move(native));
}

}  // namespace morvane::internal
