#pragma once

#include <memory>
#include <utility>

#include "automation/binding.h"
#include "automation/connection_point.h"
#include "automation/events.h"

namespace morvane::internal {

// The members and the events that the two regression classes share.
template <typename Native, typename Class, typename Interface, typename Events>
class RegressionBinding : public Binding<Native, Class, Interface, IConnectionPointContainer> {
  using Base = Binding<Native, Class, Interface, IConnectionPointContainer>;

 public:
  explicit RegressionBinding(std::shared_ptr<Native> regression) : Base(std::move(regression)) {
    ForwardEvents(native(), point_);
  }

  STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** out) override {
    return point_.Enumerate(out);
  }
  STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** out) override {
    return point_.Find(iid, out);
  }

  STDMETHODIMP DefineUserModel(BSTR definition, ::InputLocaleEnum locale,
                               BSTR description) override {
    return Call(&Native::DefineUserModel, definition, locale, description);
  }
  STDMETHODIMP DefineUserModelSub(_ModelDefinition* definition, ::InputLocaleEnum locale) override {
    return Run([&] {
      if (definition == nullptr) FailToDefine();
      native().DefineUserModelSub(*Identities<ModelDefinition>::Get().NativeOf(definition),
                                  FromHost(locale));
    });
  }
  STDMETHODIMP DefineInternalModel(LONG id) override {
    return Call(&Native::DefineInternalModel, id);
  }
  STDMETHODIMP get_IsValidModel(VARIANT_BOOL* out) override {
    return Get(out, &Native::IsValidModel);
  }
  STDMETHODIMP get_ModelType(::ModelTypeEnum* out) override { return Get(out, &Native::ModelType); }
  STDMETHODIMP get_NumIndependentVariables(LONG* out) override {
    return Get(out, &Native::NumIndependentVariables);
  }
  STDMETHODIMP get_ModelDefinition(_ModelDefinition** out) override {
    return Get(out, &Native::ModelDefinition);
  }
  STDMETHODIMP get_ModelDefinitionLocal(_ModelDefinition** out) override {
    return Get(out, &Native::ModelDefinitionLocal);
  }
  STDMETHODIMP get_RegressionParameters(_RegressionParameters** out) override {
    return Get(out, &Native::RegressionParameters);
  }
  STDMETHODIMP get_MaxIterations(LONG* out) override { return Get(out, &Native::MaxIterations); }
  STDMETHODIMP put_MaxIterations(LONG value) override {
    return Call(&Native::SetMaxIterations, value);
  }
  STDMETHODIMP get_MaxUnchangedIterations(LONG* out) override {
    return Get(out, &Native::MaxUnchangedIterations);
  }
  STDMETHODIMP put_MaxUnchangedIterations(LONG value) override {
    return Call(&Native::SetMaxUnchangedIterations, value);
  }
  STDMETHODIMP get_RegressionTolerance(double* out) override {
    return Get(out, &Native::RegressionTolerance);
  }
  STDMETHODIMP put_RegressionTolerance(double value) override {
    return Call(&Native::SetRegressionTolerance, value);
  }
  STDMETHODIMP get_Tag(BSTR* out) override { return Get(out, &Native::Tag); }
  STDMETHODIMP put_Tag(BSTR text) override { return Call(&Native::SetTag, text); }
  STDMETHODIMP Fit(SAFEARRAY** x, SAFEARRAY** y) override { return Call(&Native::Fit, x, y); }
  STDMETHODIMP FitAlt(VARIANT* x, VARIANT* y) override { return Call(&Native::FitAlt, x, y); }
  STDMETHODIMP FitWeighted(SAFEARRAY** x, SAFEARRAY** y, SAFEARRAY** deviations) override {
    return Call(&Native::FitWeighted, x, y, deviations);
  }
  STDMETHODIMP FitWeightedAlt(VARIANT* x, VARIANT* y, VARIANT* deviations) override {
    return Call(&Native::FitWeightedAlt, x, y, deviations);
  }
  STDMETHODIMP ClearFit() override { return Call(&Native::ClearFit); }
  STDMETHODIMP get_IsSolved(VARIANT_BOOL* out) override { return Get(out, &Native::IsSolved); }
  STDMETHODIMP get_LastSolveError(BSTR* out) override { return Get(out, &Native::LastSolveError); }
  STDMETHODIMP get_NumObservations(LONG* out) override {
    return Get(out, &Native::NumObservations);
  }
  STDMETHODIMP get_IsWeighted(VARIANT_BOOL* out) override { return Get(out, &Native::IsWeighted); }
  STDMETHODIMP get_NumIterations(LONG* out) override { return Get(out, &Native::NumIterations); }
  STDMETHODIMP get_NumUnchangedIterations(LONG* out) override {
    return Get(out, &Native::NumUnchangedIterations);
  }
  STDMETHODIMP get_ResidualSum(double* out) override { return Get(out, &Native::ResidualSum); }
  STDMETHODIMP get_ResidualAverage(double* out) override {
    return Get(out, &Native::ResidualAverage);
  }
  STDMETHODIMP get_SSE(double* out) override { return Get(out, &Native::SSE); }
  STDMETHODIMP get_SSENorm(double* out) override { return Get(out, &Native::SSENorm); }
  STDMETHODIMP get_SST(double* out) override { return Get(out, &Native::SST); }
  STDMETHODIMP get_SSR(double* out) override { return Get(out, &Native::SSR); }
  STDMETHODIMP get_R2(double* out) override { return Get(out, &Native::R2); }
  STDMETHODIMP get_R2Adjust(double* out) override { return Get(out, &Native::R2Adjust); }
  STDMETHODIMP get_StandardError(double* out) override { return Get(out, &Native::StandardError); }
  STDMETHODIMP get_DurbinWatson(double* out) override { return Get(out, &Native::DurbinWatson); }
  STDMETHODIMP get_ProbF(double* out) override { return Get(out, &Native::ProbF); }
  STDMETHODIMP get_DOFRegression(LONG* out) override { return Get(out, &Native::DOFRegression); }
  STDMETHODIMP get_DOFError(LONG* out) override { return Get(out, &Native::DOFError); }
  STDMETHODIMP get_DOFTotal(LONG* out) override { return Get(out, &Native::DOFTotal); }
  STDMETHODIMP get_ResultTables(_DataCollection** out) override {
    return Get(out, &Native::ResultTables);
  }
  STDMETHODIMP PredictArray(SAFEARRAY** x, SAFEARRAY** out) override {
    return Get(out, &Native::PredictArray, x);
  }
  STDMETHODIMP PredictArrayAlt(VARIANT* x, VARIANT* out) override {
    return Get(out, &Native::PredictArrayAlt, x);
  }
  STDMETHODIMP SaveLog(BSTR path, VARIANT_BOOL append) override {
    return Call(&Native::SaveLog, path, append);
  }
  STDMETHODIMP SaveTSL(BSTR path, LONG major, LONG minor) override {
    return Call(&Native::SaveTSL, path, major, minor);
  }
  STDMETHODIMP FitCollection(_DataCollection* data) override {
    return Run([&] { native().FitCollection(*CollectionOf(data)); });
  }

 protected:
  using Base::Call;
  using Base::Get;
  using Base::native;
  using Base::Run;

  IUnknown* FindInterface(REFIID iid) override {
    return Base::FindInterface(iid == __uuidof(_Regression) ? __uuidof(Interface) : iid);
  }

 private:
  // No definition at all is refused during a fit and otherwise drops the old model, as any failed
  // definition does.
  [[noreturn]] void FailToDefine() {
    try {
      native().DefineUserModelSub(ModelDefinition());
    } catch (const Error& error) {
      if (error.Number() == mrvErrorLocked) throw;
    }
    throw Error(mrvErrorGeneral, "Object required");
  }

  ConnectionPoint point_{*this, __uuidof(Events)};
};

}  // namespace morvane::internal
