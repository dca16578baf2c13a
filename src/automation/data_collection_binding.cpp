/*
 * Presents the library's DataCollection to automation hosts through the dual interface
 * _DataCollection. The class has no fields of its own: its methods pair the host's arguments with
 * a pointer to a library member, through Get where a result goes to an out pointer and through
 * Call where there is none. RemoveSeries and the imports from files look at optional arguments
 * first, because the marker for an omitted one is not a value that the library takes. ToHost at
 * the end leads from a library collection to its COM object.
 */
#include "automation/binding.h"

namespace morvane::internal {
namespace {

// An omitted argument would reach the library as an error value, so it is swapped for a zeroed
// VARIANT, whose vt of 0 is VT_EMPTY. Anything else comes back as a plain copy of the struct: a
// string or array in it still belongs to the host, so the copy must not be cleared or kept beyond
// the call.
VARIANT OrEmpty(const VARIANT& optional) { return IsOmitted(optional) ? VARIANT{} : optional; }

// The unqualified DataCollection is the library's class, and the one with leading colons is the
// type library's. Without the colons both arguments would name the library's class.
class DataCollectionBinding final
    : public Binding<DataCollection, ::DataCollection, _DataCollection> {
 public:
  using Binding::Binding;

  STDMETHODIMP AddSeries(BSTR name, LONG capacity, _DataSeries** out) override {
    return Get(out, &Native::AddSeries, name, capacity);
  }
  STDMETHODIMP get_Item(VARIANT index, _DataSeries** out) override {
    return Get(out, &Native::Item, index);
  }
  STDMETHODIMP get_Count(LONG* out) override { return Get(out, &Native::Count); }
  STDMETHODIMP RemoveSeries(VARIANT index) override {
    // A pointer to a member carries neither default arguments nor a choice between overloads, so
    // the two forms are called directly and not through Call. FromHost stays inside the lambda so
    // that a failed conversion becomes an HRESULT as well.
    return Run([&] {
      IsOmitted(index) ? native().RemoveSeries() : native().RemoveSeries(FromHost(index));
    });
  }
  STDMETHODIMP Prune(double value, ::LogicalTypeEnum relation) override {
    return Call(&Native::Prune, value, relation);
  }
  STDMETHODIMP get_NewEnum(IUnknown** out) override { return Enumerate(out); }
  STDMETHODIMP ImportSeriesFromArray(SAFEARRAY** data, SAFEARRAY** names) override {
    return Call(&Native::ImportSeriesFromArray, data, names);
  }
  STDMETHODIMP get_NumObservationsMax(LONG* out) override {
    return Get(out, &Native::NumObservationsMax);
  }
  STDMETHODIMP get_NumObservationsMin(LONG* out) override {
    return Get(out, &Native::NumObservationsMin);
  }
  STDMETHODIMP RemoveAllSeries() override { return Call(&Native::RemoveAllSeries); }
  STDMETHODIMP ClearRegressionKeys() override { return Call(&Native::ClearRegressionKeys); }
  // FromHost compares the flags with VARIANT_FALSE, so a host that passes 1 for true is understood
  // as well as one that passes VARIANT_TRUE, which is -1.
  STDMETHODIMP ExportSeriesToFile(BSTR path, VARIANT_BOOL include_names, VARIANT_BOOL formatted,
                                  VARIANT_BOOL append) override {
    return Call(&Native::ExportSeriesToFile, path, include_names, formatted, append);
  }
  STDMETHODIMP ExportSeriesToArray(SAFEARRAY** out) override {
    return Get(out, &Native::ExportSeriesToArray);
  }
  STDMETHODIMP SetNumberDisplayFormats(BSTR pattern) override {
    return Call(&Native::SetNumberDisplayFormats, pattern);
  }
  STDMETHODIMP ImportSeriesFromFile(BSTR path, SAFEARRAY** names, ::DelimiterTypeEnum delimiter,
                                    BSTR decimal, BSTR date, VARIANT missing) override {
    return Call(&Native::ImportSeriesFromFile, path, names, delimiter, decimal, date,
                OrEmpty(missing));
  }
  STDMETHODIMP get_IsReadOnly(VARIANT_BOOL* out) override { return Get(out, &Native::IsReadOnly); }
  STDMETHODIMP Sort(::SortTypeEnum direction) override { return Call(&Native::Sort, direction); }
  STDMETHODIMP PruneOnSeries(VARIANT index, double value, ::LogicalTypeEnum relation) override {
    return Call(&Native::PruneOnSeries, index, value, relation);
  }
  STDMETHODIMP SortOnSeries(VARIANT index, ::SortTypeEnum direction) override {
    return Call(&Native::SortOnSeries, index, direction);
  }
  STDMETHODIMP ImportNamedSeriesFromFile(BSTR path, ::DelimiterTypeEnum delimiter, BSTR decimal,
                                         BSTR date, VARIANT missing) override {
    return Call(&Native::ImportNamedSeriesFromFile, path, delimiter, decimal, date,
                OrEmpty(missing));
  }
  STDMETHODIMP ExportSeriesToArrayAlt(VARIANT* out) override {
    return Get(out, &Native::ExportSeriesToArrayAlt);
  }
  STDMETHODIMP ImportSeriesFromArrayAlt(VARIANT* data, VARIANT* names) override {
    return Call(&Native::ImportSeriesFromArrayAlt, data, names);
  }
  STDMETHODIMP ImportSeriesFromFileAlt(BSTR path, VARIANT* names, ::DelimiterTypeEnum delimiter,
                                       BSTR decimal, BSTR date, VARIANT missing) override {
    return Call(&Native::ImportSeriesFromFileAlt, path, names, delimiter, decimal, date,
                OrEmpty(missing));
  }
  STDMETHODIMP CalculateCorrelation(VARIANT first, VARIANT second, double* out) override {
    return Get(out, &Native::CalculateCorrelation, first, second);
  }
  STDMETHODIMP CalculateCovariance(VARIANT first, VARIANT second, double* out) override {
    return Get(out, &Native::CalculateCovariance, first, second);
  }
};

}  // namespace

// The binding class is local to this file, so other files get its objects through this function.
ComPtr<_DataCollection> ToHost(std::shared_ptr<DataCollection> native) {
  return FindOrMake<DataCollectionBinding>(std::move(native));
}

}  // namespace morvane::internal
