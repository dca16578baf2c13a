/*
 * Presents the library's DataSeries to automation hosts through the dual interface _DataSeries.
 * Most methods only pair the host's arguments with a library member, by way of Get or Call.
 * Late-bound calls first pass through InvokeMember, which completes the arguments of two methods
 * and then leaves the call to the base class. Calls through the vtable never get there, so
 * ImportFromFile handles its missing flag once more by itself.
 */
#include <algorithm>

#include "automation/binding.h"

namespace morvane::internal {
namespace {

class DataSeriesBinding final : public Binding<DataSeries, ::DataSeries, _DataSeries> {
 public:
  using Binding::Binding;

  STDMETHODIMP get_Tag(BSTR* out) override { return Get(out, &Native::Tag); }
  STDMETHODIMP put_Tag(BSTR text) override { return Call(&Native::SetTag, text); }
  STDMETHODIMP get_Name(BSTR* out) override { return Get(out, &Native::Name); }
  STDMETHODIMP get_NumObservations(LONG* out) override {
    return Get(out, &Native::NumObservations);
  }
  STDMETHODIMP AddObservation(double value) override {
    return Call(&Native::AddObservation, value);
  }
  STDMETHODIMP RemoveObservation(LONG index) override {
    return Call(&Native::RemoveObservation, index);
  }
  STDMETHODIMP get_RegressionKey(BSTR* out) override { return Get(out, &Native::RegressionKey); }
  STDMETHODIMP put_RegressionKey(BSTR text) override {
    return Call(&Native::SetRegressionKey, text);
  }
  STDMETHODIMP Fill(double start, double increment, LONG count, VARIANT_BOOL append) override {
    return Call(&Native::Fill, start, increment, count, append);
  }
  STDMETHODIMP RemoveAllObservations() override { return Call(&Native::RemoveAllObservations); }
  STDMETHODIMP Prune(double value, ::LogicalTypeEnum relation) override {
    return Call(&Native::Prune, value, relation);
  }
  STDMETHODIMP ImportFromArray(SAFEARRAY** data, VARIANT_BOOL append) override {
    return Call(&Native::ImportFromArray, data, append);
  }
  STDMETHODIMP ExportToArray(SAFEARRAY** out) override { return Get(out, &Native::ExportToArray); }
  STDMETHODIMP ExportToFile(BSTR path, VARIANT_BOOL include_name, VARIANT_BOOL formatted,
                            VARIANT_BOOL append) override {
    return Call(&Native::ExportToFile, path, include_name, formatted, append);
  }
  STDMETHODIMP get_NumberDisplayFormat(BSTR* out) override {
    return Get(out, &Native::NumberDisplayFormat);
  }
  STDMETHODIMP put_NumberDisplayFormat(BSTR text) override {
    return Call(&Native::SetNumberDisplayFormat, text);
  }
  // The flag is handed on by value. Both branches of the conditional are VARIANT_BOOL, which
  // selects the FromHost overload that yields a bool.
  STDMETHODIMP ImportFromFile(BSTR path, VARIANT_BOOL* append, BSTR decimal, BSTR date) override {
    // The default of an argument by reference arrives as a null pointer.
    return Call(&Native::ImportFromFile, path, append != nullptr ? *append : VARIANT_FALSE, decimal,
                date);
  }
  STDMETHODIMP get_IsReadOnly(VARIANT_BOOL* out) override { return Get(out, &Native::IsReadOnly); }
  STDMETHODIMP get_Maximum(double* out) override { return Get(out, &Native::Maximum); }
  STDMETHODIMP get_Minimum(double* out) override { return Get(out, &Native::Minimum); }
  STDMETHODIMP get_Mean(double* out) override { return Get(out, &Native::Mean); }
  STDMETHODIMP get_Sum(double* out) override { return Get(out, &Native::Sum); }
  STDMETHODIMP get_MeanAbsoluteDeviation(double* out) override {
    return Get(out, &Native::MeanAbsoluteDeviation);
  }
  STDMETHODIMP get_MeanSquareDeviation(double* out) override {
    return Get(out, &Native::MeanSquareDeviation);
  }
  STDMETHODIMP get_Median(double* out) override { return Get(out, &Native::Median); }
  STDMETHODIMP get_Range(double* out) override { return Get(out, &Native::Range); }
  STDMETHODIMP get_RootMeanSquare(double* out) override {
    return Get(out, &Native::RootMeanSquare);
  }
  STDMETHODIMP get_StandardDeviation(double* out) override {
    return Get(out, &Native::StandardDeviation);
  }
  STDMETHODIMP get_SumOfSquaredDeviation(double* out) override {
    return Get(out, &Native::SumOfSquaredDeviation);
  }
  STDMETHODIMP get_Variance(double* out) override { return Get(out, &Native::Variance); }
  STDMETHODIMP get_Kurtosis(double* out) override { return Get(out, &Native::Kurtosis); }
  STDMETHODIMP get_Skewness(double* out) override { return Get(out, &Native::Skewness); }
  STDMETHODIMP Sort(::SortTypeEnum direction) override { return Call(&Native::Sort, direction); }
  STDMETHODIMP Transform(::TransformTypeEnum transformation) override {
    return Call(&Native::Transform, transformation);
  }
  STDMETHODIMP Translate(double factor) override { return Call(&Native::Translate, factor); }
  STDMETHODIMP Multiply(double factor) override { return Call(&Native::Multiply, factor); }
  STDMETHODIMP ImportFromArrayAlt(VARIANT* data, VARIANT_BOOL append) override {
    return Call(&Native::ImportFromArrayAlt, data, append);
  }
  STDMETHODIMP ExportToArrayAlt(VARIANT* out) override {
    return Get(out, &Native::ExportToArrayAlt);
  }
  STDMETHODIMP SetObservation(LONG index, double value) override {
    return Call(&Native::SetObservation, index, value);
  }
  STDMETHODIMP GetObservation(LONG index, double* out) override {
    return Get(out, &Native::GetObservation, index);
  }
  STDMETHODIMP GetObservationFormatted(LONG index, BSTR* out) override {
    return Get(out, &Native::GetObservationFormatted, index);
  }
  STDMETHODIMP GetObservationIndex(::SearchTypeEnum type, double value, LONG* out) override {
    return Get(out, &Native::GetObservationIndex, type, value);
  }

 private:
  // The IDL compiler cannot write a default for a Double, so an omitted SearchValue is filled in.
  // The system's dispatcher can turn an AppendData that a script leaves out before the separators
  // into a type mismatch, because it passes by reference, so it is filled in too.
  HRESULT InvokeMember(DISPID id, WORD flags, DISPPARAMS arguments, VARIANT* result,
                       EXCEPINFO* exception, UINT* bad_argument) override {
    // The number of parameters of ImportFromFile. The two of GetObservationIndex fit as well.
    constexpr UINT kMostImportArguments = 4;
    // DISPPARAMS lists arguments from last to first, and so does this copy. It is declared outside
    // the branches because arguments may point to it until the call below returns. The copies are
    // shallow: strings and objects still belong to the caller, so nothing is cleared here.
    VARIANT last_to_first[kMostImportArguments] = {};
    // For a call with the single argument 2, the list becomes {0.0, 2}: the search value first,
    // then the search type. The type is at cArgs - 1 whether the search value is absent or present
    // as an omitted marker. HasOnlyFirstOfTwo is false for no arguments, so the index cannot wrap.
    if (id == kGetObservationIndexId && HasOnlyFirstOfTwo(arguments)) {
      // The array starts zeroed, so setting the type alone gives the value 0.0.
      last_to_first[0].vt = VT_R8;
      last_to_first[1] = arguments.rgvarg[arguments.cArgs - 1];
      // Both arguments now go by position, even if the first one came by name.
      arguments = {last_to_first, nullptr, 2, 0};
    } else if (id == kImportFromFileId && arguments.cNamedArgs == 0 && arguments.cArgs >= 2 &&
               arguments.cArgs <= kMostImportArguments &&
               IsOmitted(arguments.rgvarg[arguments.cArgs - 2])) {
      // The lower bound of 2 in the condition keeps cArgs - 2 from wrapping, and the upper bound
      // keeps this copy within the array. The caller's own list is left as it was. Longer lists
      // and calls with named arguments go on unchanged.
      std::copy_n(arguments.rgvarg, arguments.cArgs, last_to_first);
      // The second parameter in the order of the call: with three arguments it is element 1, with
      // four it is element 2.
      VARIANT& append = last_to_first[arguments.cArgs - 2];
      append.vt = VT_BOOL;
      // Needed besides the type, because boolVal shares its storage with scode. The low half of
      // DISP_E_PARAMNOTFOUND is 4, which would count as true.
      append.boolVal = VARIANT_FALSE;
      arguments.rgvarg = last_to_first;
    }
    return Binding::InvokeMember(id, flags, arguments, result, exception, bad_argument);
  }

  // Relies on Invoke having refused null arrays with a count above zero, as it indexes both arrays
  // without a check.
  static bool HasOnlyFirstOfTwo(const DISPPARAMS& arguments) {
    // A named argument is identified by the position of its parameter, so 0 is the search type. A
    // search value given alone by name has 1 and is not completed.
    if (arguments.cNamedArgs > 0)
      return arguments.cArgs == 1 && arguments.rgdispidNamedArgs[0] == 0;
    // Element 0 of two is the last argument, which is the search value.
    return arguments.cArgs == 1 || (arguments.cArgs == 2 && IsOmitted(arguments.rgvarg[0]));
  }
};

}  // namespace

// Gives other files access to the binding class, which is local to this one.
ComPtr<_DataSeries> ToHost(std::shared_ptr<DataSeries> native) {
  return FindOrMake<DataSeriesBinding>(std::move(native));
}

}  // namespace morvane::internal
