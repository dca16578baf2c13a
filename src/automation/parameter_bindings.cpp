#include "automation/binding.h"

namespace morvane::internal {
namespace {

class RegressionParameterBinding final
    : public Binding<RegressionParameter, ::RegressionParameter, _RegressionParameter> {
 public:
  using Binding::Binding;

  STDMETHODIMP get_StandardError(double* out) override { return Get(out, &Native::StandardError); }
  STDMETHODIMP get_Name(BSTR* out) override { return Get(out, &Native::Name); }
  STDMETHODIMP get_Value(double* out) override { return Get(out, &Native::Value); }
  STDMETHODIMP get_ProbT(double* out) override { return Get(out, &Native::ProbT); }
  STDMETHODIMP get_InitialEstimate(double* out) override {
    return Get(out, &Native::InitialEstimate);
  }
  STDMETHODIMP put_InitialEstimate(double value) override {
    return Call(&Native::SetInitialEstimate, value);
  }
  STDMETHODIMP get_InitialEstimateType(::EstimateTypeEnum* out) override {
    return Get(out, &Native::InitialEstimateType);
  }
  STDMETHODIMP put_InitialEstimateType(::EstimateTypeEnum value) override {
    return Call(&Native::SetInitialEstimateType, value);
  }
  STDMETHODIMP CalculateCIDelta(double percent, double* out) override {
    return Get(out, &Native::CalculateCIDelta, percent);
  }
};

class RegressionParametersBinding final
    : public Binding<RegressionParameters, ::RegressionParameters, _RegressionParameters> {
 public:
  using Binding::Binding;

  STDMETHODIMP get_Item(VARIANT index, _RegressionParameter** out) override {
    return Get(out, &Native::Item, index);
  }
  STDMETHODIMP get_Count(LONG* out) override { return Get(out, &Native::Count); }
  STDMETHODIMP get_NewEnum(IUnknown** out) override { return Enumerate(out); }
  STDMETHODIMP SetDefaultEstimates() override { return Call(&Native::SetDefaultEstimates); }
  STDMETHODIMP CalculateCovariance(VARIANT first, VARIANT second, double* out) override {
    return Get(out, &Native::CalculateCovariance, first, second);
  }
};

}  // namespace

ComPtr<_RegressionParameter> ToHost(std::shared_ptr<RegressionParameter> native) {
  return FindOrMake<RegressionParameterBinding>(std::move(native));
}

ComPtr<_RegressionParameters> ToHost(std::shared_ptr<RegressionParameters> native) {
  return FindOrMake<RegressionParametersBinding>(std::move(native));
}

}  // namespace morvane::internal
