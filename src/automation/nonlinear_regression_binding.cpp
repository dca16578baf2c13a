#include "automation/regression_binding.h"

namespace morvane::internal {
namespace {

class NonlinearRegressionBinding final
    : public RegressionBinding<NonlinearRegression, ::NonlinearRegression, _NonlinearRegression,
                               _NonlinearRegressionEvents> {
 public:
  using RegressionBinding::RegressionBinding;

  STDMETHODIMP DefineExternalModel(SAFEARRAY** names, VARIANT_BOOL derivatives) override {
    return Call(&Native::DefineExternalModel, names, derivatives);
  }
  STDMETHODIMP DefineExternalModelAlt(VARIANT* names, VARIANT_BOOL derivatives) override {
    return Call(&Native::DefineExternalModelAlt, names, derivatives);
  }
  STDMETHODIMP PredictValue(double x, double* out) override {
    return Get(out, &Native::PredictValue, x);
  }
  STDMETHODIMP CalculateDerivative(double x, double* out) override {
    return Get(out, &Native::CalculateDerivative, x);
  }
  STDMETHODIMP CalculateRoots(double y, double lower, double upper, LONG intervals,
                              SAFEARRAY** out) override {
    return Get(out, &Native::CalculateRoots, y, lower, upper, intervals);
  }
  STDMETHODIMP CalculateRootsAlt(double y, double lower, double upper, LONG intervals,
                                 VARIANT* out) override {
    return Get(out, &Native::CalculateRootsAlt, y, lower, upper, intervals);
  }
  STDMETHODIMP CalculateIntegral(double lower, double upper, double* out) override {
    return Get(out, &Native::CalculateIntegral, lower, upper);
  }
};

}  // namespace

ComPtr<_NonlinearRegression> ToHost(std::shared_ptr<NonlinearRegression> native) {
  return FindOrMake<NonlinearRegressionBinding>(std::move(native));
}

}  // namespace morvane::internal
