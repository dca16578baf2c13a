#include "automation/regression_binding.h"

namespace morvane::internal {
namespace {

class MultipleNonlinearRegressionBinding final
    : public RegressionBinding<MultipleNonlinearRegression, ::MultipleNonlinearRegression,
                               _MultipleNonlinearRegression, _MultipleNonlinearRegressionEvents> {
 public:
  using RegressionBinding::RegressionBinding;

  STDMETHODIMP DefineExternalModel(LONG variables, SAFEARRAY** names,
                                   VARIANT_BOOL derivatives) override {
    return Call(&Native::DefineExternalModel, variables, names, derivatives);
  }
  STDMETHODIMP DefineExternalModelAlt(LONG variables, VARIANT* names,
                                      VARIANT_BOOL derivatives) override {
    return Call(&Native::DefineExternalModelAlt, variables, names, derivatives);
  }
  STDMETHODIMP PredictValue(SAFEARRAY** x, double* out) override {
    return Get(out, &Native::PredictValue, x);
  }
  STDMETHODIMP PredictValueAlt(VARIANT* x, double* out) override {
    return Get(out, &Native::PredictValueAlt, x);
  }
  STDMETHODIMP CalculateDerivative(SAFEARRAY** x, LONG index, double* out) override {
    return Get(out, &Native::CalculateDerivative, x, index);
  }
  STDMETHODIMP CalculateDerivativeAlt(VARIANT* x, LONG index, double* out) override {
    return Get(out, &Native::CalculateDerivativeAlt, x, index);
  }
  STDMETHODIMP CalculateRoots(double y, SAFEARRAY** x, LONG index, double lower, double upper,
                              LONG intervals, SAFEARRAY** out) override {
    return Get(out, &Native::CalculateRoots, y, x, index, lower, upper, intervals);
  }
  STDMETHODIMP CalculateRootsAlt(double y, VARIANT* x, LONG index, double lower, double upper,
                                 LONG intervals, VARIANT* out) override {
    return Get(out, &Native::CalculateRootsAlt, y, x, index, lower, upper, intervals);
  }
};

}  // namespace

ComPtr<_MultipleNonlinearRegression> ToHost(std::shared_ptr<MultipleNonlinearRegression> native) {
  return FindOrMake<MultipleNonlinearRegressionBinding>(std::move(native));
}

}  // namespace morvane::internal
