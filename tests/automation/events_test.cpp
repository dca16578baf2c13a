/*
 * Tests connect a Sink callback to a regression object and run a fit, which calls back while Fit
 * is still on the stack. For an external model the callback supplies values and derivatives
 * through by-reference arguments. ComputeLine does this for a straight line, and several tests
 * wrap it to add a check or a disturbance. The fixture holds the data, connects the sink and reads
 * back the slope.
 */
#include <set>

#include "automation/host.h"
#include "automation/sink.h"

namespace host {
namespace {

using testing::ElementsAre;

// The Alt events wrap the array in a Variant passed by reference; the others pass the array
// pointer itself by reference. Arguments that hold no array must not come here.
SAFEARRAY* ArrayIn(const VARIANT& argument) {
  return argument.vt == (VT_BYREF | VT_VARIANT) ? argument.pvarVal->parray : *argument.pparray;
}

void Store(SAFEARRAY* array, LONG index, double number) {
  VARIANT element = MakeVariant(VT_R8, number);
  const bool of_variants = array->fFeatures & FADF_VARIANT;
  // SafeArrayPutElement wants a pointer to a whole VARIANT for an array of Variants, but to the
  // bare number for an array of Doubles.
  EXPECT_OK(
      SafeArrayPutElement(array, &index, of_variants ? static_cast<void*>(&element) : &number));
}

// Computes k x + c, where x is the last variable.
HRESULT ComputeLine(DISPID event, const Sink::Arguments& arguments) {
  // The tests expect the fit to go on after this result, whereas DISP_E_EXCEPTION from the same
  // event makes it fail.
  if (event == kIterationCompleteId) return DISP_E_MEMBERNOTFOUND;
  const std::vector<double> parameters = Numbers(ArrayIn(arguments[0]));
  const double x =
      arguments[1].vt == VT_R8 ? arguments[1].dblVal : Numbers(ArrayIn(arguments[1])).back();
  if (event == kEvaluateExternalId || event == kEvaluateExternalAltId) {
    *arguments[2].pdblVal = parameters[0] * x + parameters[1];
  } else {
    // The derivatives by k and c, in the order of the names: x = 3 gives {3, 1}.
    Store(ArrayIn(arguments[2]), 0, x);
    Store(ArrayIn(arguments[2]), 1, 1);
  }
  *arguments[3].pboolVal = 1;  // any value but 0 is True
  return S_OK;
}

// The least-squares line of the data is 2 x + 1.
class Events : public HostTest {
 protected:
  ComPtr<_NonlinearRegression> External(Sink& sink, bool alt = false) {
    const auto fit = Create<_NonlinearRegression>(L"NonlinearRegression");
    EXPECT_OK(alt ? fit->DefineExternalModelAlt(&names_alt_, VARIANT_TRUE)
                  : fit->DefineExternalModel(&names_, VARIANT_TRUE));
    sink.Connect(fit.Get());
    return fit;
  }

  // The fitted slope, or 0 when the fit fails.
  double Slope(_Regression* fit, SAFEARRAY** x) {
    // Fit must return S_OK even when the fitting fails; tests that expect 0 see the failure only
    // in the slope.
    EXPECT_OK(fit->Fit(x, &y_));
    ComPtr<_RegressionParameters> parameters;
    ComPtr<_RegressionParameter> slope;
    fit->get_RegressionParameters(&parameters);
    parameters->get_Item(MakeVariant(VT_I4, 1), &slope);
    double value = 0;
    slope->get_Value(&value);
    return value;
  }
  double Slope(const ComPtr<_NonlinearRegression>& fit) { return Slope(fit.Get(), &x_); }

  HostArray x_{std::vector<double>{0, 1, 2, 3}};
  // The means are 1.5 and 4, and the sums of products and squares about them 10 and 5, so the
  // slope is 10 / 5 = 2 and the intercept 4 - 2 * 1.5 = 1.
  HostArray y_{std::vector{1.1, 2.9, 4.9, 7.1}};
  HostArray names_{L"k", L"c"};
  // Borrows the array of names_, which must therefore be declared first and alone frees it.
  VARIANT names_alt_ = MakeVariant(VT_ARRAY | VT_BSTR, names_.get());
};

TEST_F(Events, AllFiveArriveWithTheirTypes) {
  constexpr int kDoubles = VT_BYREF | VT_ARRAY | VT_R8;
  constexpr int kVariant = VT_BYREF | VT_VARIANT;
  constexpr int kResult = VT_BYREF | VT_R8;
  constexpr int kFlag = VT_BYREF | VT_BOOL;
  using Call = std::vector<int>;  // the id, then the types
  // The set drops repeats and sorts by id, so the expected lists do not depend on how often or in
  // what order the events arrive.
  std::set<Call> calls;
  Sink sink([&](DISPID event, const Sink::Arguments& arguments) {
    Call call = {event};
    for (const VARIANT& argument : arguments) call.push_back(argument.vt);
    calls.insert(call);
    return ComputeLine(event, arguments);
  });

  EXPECT_NEAR(Slope(External(sink)), 2, 1e-6);
  EXPECT_NEAR(Slope(External(sink, true)), 2, 1e-6);
  EXPECT_THAT(std::exchange(calls, {}),
              ElementsAre(Call{1, VT_I4, VT_R8, kFlag}, Call{2, kDoubles, VT_R8, kResult, kFlag},
                          Call{3, kVariant, VT_R8, kResult, kFlag},
                          Call{4, kDoubles, VT_R8, kDoubles, kFlag},
                          Call{5, kVariant, VT_R8, kVariant, kFlag}));

  const auto surface = Create<_MultipleNonlinearRegression>(L"MultipleNonlinearRegression");
  sink.Connect(surface.Get());
  HostArray table(VT_R8, {{4, 0}, {2, 0}});
  // SAFEARRAY data runs down the first dimension, so offsets 4 to 7 are the second column. The
  // first stays zero, and ComputeLine uses the last variable, hence the same line as with x_.
  for (int row = 0; row < 4; ++row) static_cast<double*>(table.get()->pvData)[4 + row] = row;
  ASSERT_OK(surface->DefineExternalModel(2, &names_, VARIANT_TRUE));
  EXPECT_NEAR(Slope(surface.Get(), &table), 2, 1e-6);
  ASSERT_OK(surface->DefineExternalModelAlt(2, &names_alt_, VARIANT_TRUE));
  EXPECT_NEAR(Slope(surface.Get(), &table), 2, 1e-6);
  EXPECT_THAT(calls,
              ElementsAre(Call{1, VT_I4, VT_R8, kFlag}, Call{2, kDoubles, kDoubles, kResult, kFlag},
                          Call{3, kVariant, kVariant, kResult, kFlag},
                          Call{4, kDoubles, kDoubles, kDoubles, kFlag},
                          Call{5, kVariant, kVariant, kVariant, kFlag}));
}

TEST_F(Events, IterationHandlerFindsTheObjectLockedAndAborts) {
  _NonlinearRegression* source = nullptr;
  std::vector<LONG> iterations;
  Sink sink([&](DISPID, const Sink::Arguments& arguments) {
    iterations.push_back(arguments[0].lVal);
    // Both the object and the caller's x array stay locked while the handler runs, so changing the
    // one or destroying the other is refused.
    EXPECT_FAILS(source->ClearFit(), mrvErrorLocked);
    EXPECT_FAILS(source->DefineUserModelSub(nullptr), mrvErrorLocked);
    EXPECT_EQ(SafeArrayDestroy(x_.get()), DISP_E_ARRAYISLOCKED);
    *arguments[2].pboolVal = VARIANT_TRUE;
    return S_OK;
  });
  const auto fit = FitLine();
  source = fit.Get();
  // FitLine has already run a fit, which goes unrecorded because the sink connects only now.
  // Seeing just iteration 1 then shows that the flag stopped the second fit.
  sink.Connect(source);
  Slope(fit);
  EXPECT_THAT(iterations, ElementsAre(1));
}

TEST_F(Events, AFailingSinkFailsTheFitAndNothingElse) {
  DISPID failing = 0;
  Sink sink([&](DISPID event, const Sink::Arguments& arguments) {
    const HRESULT result = ComputeLine(event, arguments);
    return event == failing ? DISP_E_EXCEPTION : result;
  });
  const auto fit = External(sink);
  for (const DISPID event : {kIterationCompleteId, kEvaluateExternalId, kDerivativeExternalId}) {
    failing = event;
    EXPECT_EQ(Slope(fit), 0) << event;
  }
  // No event has id 0, so the sink succeeds again and the same object must recover. Once
  // disconnected, nothing evaluates the external model.
  failing = 0;
  EXPECT_NEAR(Slope(fit), 2, 1e-6);
  ASSERT_OK(sink.Disconnect());
  EXPECT_EQ(Slope(fit), 0);
}

TEST_F(Events, ASinkMayReplaceTheArrays) {
  // A copy keeps the type, size and values, so the fit succeeds. A null array, a single element or
  // one-byte elements must make it fail.
  const struct {
    std::function<SAFEARRAY*(SAFEARRAY*)> replacement;
    double slope;
  } cases[] = {
      {[](SAFEARRAY* old) {
         SAFEARRAY* copy = nullptr;
         SafeArrayCopy(old, &copy);
         return copy;
       },
       2},
      {[](SAFEARRAY*) { return nullptr; }, 0},
      {[](SAFEARRAY*) { return SafeArrayCreateVector(VT_R8, 0, 1); }, 0},
      {[](SAFEARRAY*) { return SafeArrayCreateVector(VT_I1, 0, 2); }, 0},
  };
  for (const auto& each : cases) {
    for (const bool alt : {false, true}) {
      Sink sink([&](DISPID event, const Sink::Arguments& arguments) {
        // This must come first: it needs the arrays as they arrived, and a copy then carries the
        // derivatives it stored.
        const HRESULT result = ComputeLine(event, arguments);
        for (const VARIANT& argument : arguments) {
          if (argument.vt != (VT_BYREF | VT_VARIANT) && !(argument.vt & VT_ARRAY)) continue;
          // A reference to the slot itself, so the exchange leaves the new array there for the
          // server and hands back the old one to destroy.
          SAFEARRAY*& array = alt ? argument.pvarVal->parray : *argument.pparray;
          EXPECT_OK(SafeArrayDestroy(std::exchange(array, each.replacement(array))));
        }
        return result;
      });
      EXPECT_NEAR(Slope(External(sink, alt)), each.slope, 1e-6) << &each - cases << " " << alt;
    }
  }
}

TEST_F(Events, ASinkMayDisconnectItselfAndOthers) {
  int first_calls = 0;
  Sink second([](DISPID, const Sink::Arguments&) { return E_FAIL; });
  Sink third(ComputeLine);
  // If second were still called, its E_FAIL would spoil the fit, so a slope of 2 shows that
  // disconnecting during an event takes effect at once. The numbers come from third.
  Sink first([&](DISPID, const Sink::Arguments&) {
    ++first_calls;
    EXPECT_OK(first.Disconnect());
    EXPECT_OK(second.Disconnect());
    return S_OK;
  });
  const auto fit = External(first);
  second.Connect(fit.Get());
  third.Connect(fit.Get());
  EXPECT_NEAR(Slope(fit), 2, 1e-6);
  EXPECT_EQ(first_calls, 1);
  EXPECT_EQ(first.Disconnect(), CONNECT_E_NOCONNECTION);
}

TEST_F(Events, ASinkMayReleaseTheLastReference) {
  ComPtr<_NonlinearRegression> fit;
  Sink sink([&](DISPID event, const Sink::Arguments& arguments) {
    fit.Reset();
    EXPECT_EQ(CallExport("DllCanUnloadNow"), S_FALSE);
    return ComputeLine(event, arguments);
  });
  fit = External(sink);
  // Slope would go on using the object, but the handler drops the test's last reference during
  // Fit. The server must keep the object alive until Fit returns.
  EXPECT_OK(fit.Get()->Fit(&x_, &y_));
}

TEST_F(Events, TheConnectionPointKnowsItsInterfaceAndItsSinks) {
  Sink sink(ComputeLine);
  ComPtr<IConnectionPointContainer> container, again;
  ASSERT_OK(External(sink).As(&container));
  ComPtr<IConnectionPoint> point;
  EXPECT_EQ(container->FindConnectionPoint(__uuidof(_MultipleNonlinearRegressionEvents), &point),
            CONNECT_E_NOCONNECTION);
  ASSERT_OK(container->FindConnectionPoint(__uuidof(_NonlinearRegressionEvents), &point));
  ASSERT_OK(point->GetConnectionPointContainer(&again));
  EXPECT_EQ(again.Get(), container.Get());

  DWORD cookie = 0;
  EXPECT_EQ(point->Advise(nullptr, &cookie), E_POINTER);
  EXPECT_EQ(point->Advise(point.Get(), &cookie), CONNECT_E_CANNOTCONNECT);
  ComPtr<IEnumConnections> connections;
  ASSERT_OK(point->EnumConnections(&connections));
  // Room for two, so a count of 1 proves that there is no second sink. Next adds a reference to
  // the pointer it returns, hence the Release.
  CONNECTDATA found[2] = {};
  ULONG count = 0;
  connections->Next(2, found, &count);
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(found[0].pUnk, &sink);
  found[0].pUnk->Release();
  EXPECT_OK(point->Unadvise(found[0].dwCookie));
}

}  // namespace
}  // namespace host
