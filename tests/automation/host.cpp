/*
 * Builds the arrays that tests pass to the COM server, reads arrays back and creates objects in a
 * known state. When a test ends, the fixture's destructor asks the server whether everything has
 * been released.
 */
#include "automation/host.h"

#include <algorithm>

namespace host {

HostTest::~HostTest() {
  // CallExport would load the server, so the check is skipped if the test never did. It runs after
  // the members of derived fixtures are gone and before CoUninitialize, which may unload the
  // server.
  if (GetModuleHandleW(L"morvane.dll") != nullptr) {
    EXPECT_OK(CallExport("DllCanUnloadNow"));
  }
  CoUninitialize();
}

HRESULT CallExport(const char* name) {
  const HMODULE server = LoadLibraryW(L"morvane.dll");
  const auto entry = reinterpret_cast<void*>(GetProcAddress(server, name));
  const HRESULT result = entry ? reinterpret_cast<HRESULT(WINAPI*)()>(entry)() : E_NOTIMPL;
  FreeLibrary(server);
  return result;
}

HostArray::HostArray(const std::vector<double>& numbers, LONG lower)
    : array_(SafeArrayCreateVector(VT_R8, lower, numbers.size())) {
  std::copy(numbers.begin(), numbers.end(), static_cast<double*>(array_->pvData));
}

HostArray::HostArray(std::initializer_list<const wchar_t*> texts)
    : array_(SafeArrayCreateVector(VT_BSTR, 0, texts.size())) {
  // SysAllocString gives the array its own copies, which SafeArrayDestroy later frees with it.
  std::transform(texts.begin(), texts.end(), static_cast<BSTR*>(array_->pvData), SysAllocString);
}

std::vector<double> Numbers(SAFEARRAY* array) {
  if (array == nullptr) return {};
  EXPECT_EQ(array->cDims, 1);
  std::vector<double> numbers(array->rgsabound[0].cElements);
  for (LONG i = 0; i < std::ssize(numbers); ++i) {
    // An array of Doubles fills only dblVal, so the type set here lets the check below pass; an
    // array of Variants overwrites the type, and the check is then a real one.
    VARIANT element = MakeVariant(VT_R8, 0.0);
    const bool of_variants = array->fFeatures & FADF_VARIANT;
    EXPECT_OK(SafeArrayGetElement(array, &i,
                                  of_variants ? &element : static_cast<void*>(&element.dblVal)));
    EXPECT_EQ(element.vt, VT_R8);
    numbers[i] = element.dblVal;
  }
  return numbers;
}

std::wstring LastDescription() {
  ComPtr<IErrorInfo> info;
  // GetErrorInfo also clears the thread's error object, so a second call in a row returns an empty
  // text.
  if (GetErrorInfo(0, &info) != S_OK) return L"";
  Text description;
  info->GetDescription(&description);
  return description.str();
}

ComPtr<_NonlinearRegression> FitLine() {
  const auto fit = Create<_NonlinearRegression>(L"NonlinearRegression");
  EXPECT_OK(fit->DefineUserModel(Text(L"a*x+b"), mrvLocaleEnglish, nullptr));
  HostArray x({0, 1, 2, 3});
  HostArray y({1.1, 2.9, 4.9, 7.1});
  EXPECT_OK(fit->Fit(&x, &y));
  return fit;
}

ComPtr<_DataSeries> NewSeries() {
  ComPtr<_DataSeries> series;
  EXPECT_OK(Create<_DataCollection>(L"DataCollection")->AddSeries(Text(L"s"), 0, &series));
  return series;
}

std::vector<double> Observations(const ComPtr<_DataSeries>& series) {
  HostArray array;
  EXPECT_OK(series->ExportToArray(&array));
  return Numbers(array.get());
}

}  // namespace host
