// The DLL, its objects' identities and lifetimes, and how errors arrive.

#include <thread>

#include "automation/host.h"

namespace host {
namespace {

using Server = HostTest;

// COM promises one IUnknown pointer per object, whichever interface is asked, so two results
// compare equal only for the same object. The reference taken here is released on return: the
// result is for comparing only, while the caller still holds the object.
template <typename T>
IUnknown* IdentityOf(const ComPtr<T>& object) {
  ComPtr<IUnknown> identity;
  EXPECT_OK(object.As(&identity));
  return identity.Get();
}

// The regression that FitLine makes is a temporary, gone once its tables are fetched, so each
// later step removes the last owner but one. The second round repeats everything after the DLL has
// left the process, which shows that it loads and starts afresh.
TEST_F(Server, CanUnloadOnlyAfterTheLastReleaseAndLoadsAgain) {
  for (int round = 0; round < 2; ++round) {
    ComPtr<_DataCollection> tables;
    ASSERT_OK(FitLine()->get_ResultTables(&tables));
    ComPtr<IUnknown> enumerator;
    ASSERT_OK(tables->get_NewEnum(&enumerator));
    tables.Reset();
    // Only the enumerator is still held here, so it alone must keep the DLL loaded.
    EXPECT_EQ(CallExport("DllCanUnloadNow"), S_FALSE);
    enumerator.Reset();
    EXPECT_OK(CallExport("DllCanUnloadNow"));
    // A delay of zero asks COM to unload at once; with a longer one the module could still be
    // present at the next check.
    CoFreeUnusedLibrariesEx(0, 0);
    EXPECT_EQ(GetModuleHandleW(L"morvane.dll"), nullptr);
  }
}

TEST_F(Server, FactoryLocksAndRefusesWhatItCannotMake) {
  // The result code is dropped: a class that cannot be had shows as a null pointer.
  const auto factory_of = [](REFCLSID id) {
    ComPtr<IClassFactory> factory;
    CoGetClassObject(id, CLSCTX_INPROC_SERVER, nullptr, __uuidof(IClassFactory), &factory);
    return factory;
  };
  EXPECT_EQ(factory_of(__uuidof(DataSeries)).Get(), nullptr);
  // The factory is released at the end of this statement, so the next check sees the lock alone
  // holding the server.
  ASSERT_OK(factory_of(__uuidof(CubicSpline))->LockServer(TRUE));
  EXPECT_EQ(CallExport("DllCanUnloadNow"), S_FALSE);

  const ComPtr<IClassFactory> factory = factory_of(__uuidof(CubicSpline));
  // This balances the LockServer above. Without it the server would count as in use for the rest
  // of the process.
  factory->LockServer(FALSE);
  // Starts as a non-null pointer, so that the null check below proves that a refused creation
  // cleared it.
  void* object = this;
  EXPECT_EQ(factory->CreateInstance(factory.Get(), IID_IUnknown, &object), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(factory->CreateInstance(nullptr, __uuidof(_DataSeries), &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, nullptr), E_POINTER);
}

TEST_F(Server, VersionResourceAgreesWithGlobalConstants) {
  std::vector<char> block(GetFileVersionInfoSizeW(L"morvane.dll", nullptr));
  ASSERT_TRUE(GetFileVersionInfoW(L"morvane.dll", 0, block.size(), block.data()));
  void* value = nullptr;
  UINT size = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", &value, &size));
  // Points into `block`, which must outlive it.
  const auto& version = *static_cast<VS_FIXEDFILEINFO*>(value);

  const auto constants = Create<_GlobalConstants>(L"GlobalConstants");
  LONG major = 0, minor = 0, revision = 0;
  constants->mrvMajorVersion(&major);
  constants->mrvMinorVersion(&minor);
  constants->mrvRevision(&revision);
  // The major number is in the high word and the minor in the low one: 2 and 3 would give
  // 0x00020003. The low half of the version must equal the revision alone, so for a revision below
  // 65536 its upper word is 0.
  EXPECT_EQ(version.dwFileVersionMS, static_cast<DWORD>(MAKELONG(minor, major)));
  EXPECT_EQ(version.dwFileVersionLS, static_cast<DWORD>(revision));
}

TEST_F(Server, TheSameLibraryObjectKeepsItsIdentity) {
  const auto fit = FitLine();
  ComPtr<_RegressionParameters> parameters, again;
  fit->get_RegressionParameters(&parameters);
  // Defining a model anew must not replace the parameters object that a host already holds.
  fit->DefineInternalModel(1);
  fit->get_RegressionParameters(&again);
  EXPECT_EQ(IdentityOf(parameters), IdentityOf(again));

  ComPtr<_ModelDefinition> copy, other_copy;
  fit->get_ModelDefinition(&copy);
  fit->get_ModelDefinition(&other_copy);
  // Both copies are still held, so the second cannot have reused the first one's address.
  EXPECT_NE(IdentityOf(copy), IdentityOf(other_copy));

  ComPtr<_Regression> base;
  ComPtr<IProvideClassInfo> provider;
  ASSERT_OK(fit.As(&base));
  ASSERT_OK(base.As(&provider));
  EXPECT_EQ(IdentityOf(provider), IdentityOf(fit));
  ComPtr<ITypeInfo> info;
  ASSERT_OK(provider->GetClassInfo(&info));
  Text name;
  info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr);
  EXPECT_EQ(name.str(), L"NonlinearRegression");
}

TEST_F(Server, EnumeratorKeepsItsItemsAndItsPlace) {
  const auto data = Create<_DataCollection>(L"DataCollection");
  ComPtr<_DataSeries> series[3];
  for (int i = 0; i < 3; ++i) data->AddSeries(Text(std::to_wstring(i)), 0, &series[i]);
  ComPtr<IUnknown> unknown;
  ComPtr<IEnumVARIANT> items, clone;
  ASSERT_OK(data->get_NewEnum(&unknown));
  ASSERT_OK(unknown.As(&items));
  // The enumerator was made before this, and must still yield all three series from the emptied
  // collection.
  data->RemoveAllSeries();

  EXPECT_OK(items->Skip(1));
  ASSERT_OK(items->Clone(&clone));
  OwnedVariant rest[3];
  ULONG fetched = 0;
  // The clone starts at its source's place, after one item, so of the three asked for it finds two
  // and returns S_FALSE.
  EXPECT_EQ(clone->Next(3, rest, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 2u);
  EXPECT_EQ(rest[0].pdispVal, series[1].Get());
  EXPECT_EQ(rest[1].pdispVal, series[2].Get());

  // The clone's reading has not moved `items`, which still stands at 1. In 32 bits, 1 + 0xFFFFFFFF
  // wraps to 0, so a plain sum would pass for a valid place.
  EXPECT_EQ(items->Skip(MAXDWORD), S_FALSE);
  items->Reset();
  // The count may be null only because a single item is asked for.
  EXPECT_OK(items->Next(1, &rest[2], nullptr));
  EXPECT_EQ(rest[2].pdispVal, series[0].Get());
}

TEST_F(Server, ErrorsArriveInErrorInfo) {
  const auto fit = Create<_NonlinearRegression>(L"NonlinearRegression");
  ComPtr<ISupportErrorInfo> support;
  ASSERT_OK(fit.As(&support));
  EXPECT_OK(support->InterfaceSupportsErrorInfo(__uuidof(_NonlinearRegression)));
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(__uuidof(_DataSeries)), S_FALSE);

  // Not 0 beforehand, so that the check below shows that the failed call wrote the result.
  double sse = 1;
  EXPECT_FAILS(fit->get_SSE(&sse), 0x80040217);
  EXPECT_EQ(sse, 0);
  ComPtr<IErrorInfo> info;
  // Takes the thread's error object and clears it, so a second call would not find it again.
  ASSERT_OK(GetErrorInfo(0, &info));
  Text source, description, help_file;
  DWORD help_context = 0;
  info->GetSource(&source);
  info->GetDescription(&description);
  info->GetHelpFile(&help_file);
  info->GetHelpContext(&help_context);
  EXPECT_EQ(source.str(), L"Morvane");
  EXPECT_EQ(description.str(),
            L"The model has not yet been defined, or the current definition is invalid");
  EXPECT_NE(help_file.str(), L"");
  EXPECT_EQ(help_context, 10023u);

  // An older description must not be taken for that of a failure that has none.
  fit->get_SSE(&sse);
  EXPECT_EQ(fit->get_SSE(nullptr), E_POINTER);
  EXPECT_EQ(LastDescription(), L"");
}

// Where the server cannot unwind its own frames, the layout of its code decides which of these ends
// the host's process, so all of them are tried.
TEST_F(Server, NoPlaceForTheResultIsAnErrorThatHarmsNothing) {
  const auto constants = Create<_GlobalConstants>(L"GlobalConstants");
  EXPECT_EQ(constants->mrvMajorVersion(nullptr), E_POINTER);
  EXPECT_EQ(constants->mrvMinorVersion(nullptr), E_POINTER);
  EXPECT_EQ(constants->mrvRevision(nullptr), E_POINTER);
  EXPECT_EQ(constants->mrvDeveloper(nullptr), E_POINTER);
  EXPECT_EQ(constants->mrvURL(nullptr), E_POINTER);
  EXPECT_EQ(constants->mrvCopyright(nullptr), E_POINTER);
  // After the refused calls the same object must still answer a proper one.
  LONG major = 0;
  EXPECT_OK(constants->mrvMajorVersion(&major));
  EXPECT_EQ(major, 2);

  for (const wchar_t* name :
       {L"CubicSpline", L"DataCollection", L"GlobalConstants", L"ModelDefinition",
        L"MultipleNonlinearRegression", L"NonlinearRegression"}) {
    const auto object = Create<IDispatch>(name);
    ComPtr<IProvideClassInfo> provider;
    ASSERT_OK(object.As(&provider));
    EXPECT_EQ(object->GetTypeInfoCount(nullptr), E_POINTER) << name;
    EXPECT_EQ(object->GetTypeInfo(0, 0, nullptr), E_POINTER) << name;
    EXPECT_EQ(provider->GetClassInfo(nullptr), E_POINTER) << name;
    UINT count = 0;
    EXPECT_OK(object->GetTypeInfoCount(&count));
    EXPECT_EQ(count, 1u);
  }
}

// Each thread enters an apartment of its own and makes its own objects there, so no pointer
// crosses threads. The vector's destructor joins the threads, so the test ends only after all 100
// fits.
TEST_F(Server, ApartmentsWorkSideBySide) {
  std::vector<std::jthread> apartments;
  for (int i = 0; i < 4; ++i) {
    apartments.emplace_back([] {
      CoInitialize(nullptr);
      for (int round = 0; round < 25; ++round) {
        double y = 0;
        // The regression is a temporary released within this statement, and so before
        // CoUninitialize, after which its apartment is gone.
        EXPECT_OK(FitLine()->PredictValue(10, &y));
        EXPECT_NEAR(y, 21, 1e-5);
      }
      CoUninitialize();
    });
  }
}

}  // namespace
}  // namespace host
