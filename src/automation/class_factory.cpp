/*
 * Lets a host create library objects by class id. DllGetClassObject gets a factory from
 * NewFactory, and its CreateInstance makes a new library object and passes on the COM object that
 * ToHost returns for it. A class becomes creatable only by its line in NewFactory.
 */
#include <memory>

#include "automation/objects.h"
#include "automation/unknown.h"

namespace morvane::internal {
namespace {

template <typename Native>
class ClassFactory final : public Unknown<IClassFactory> {
 public:
  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    return Guard([&] {
      ClearResult(out);
      if (outer != nullptr) return CLASS_E_NOAGGREGATION;
      // The temporary pointer keeps the new object alive until QueryInterface has taken the
      // caller's reference. When the interface is refused, dropping that pointer lets the object
      // go.
      return ToHost(std::make_shared<Native>())->QueryInterface(iid, out);
    });
  }

  STDMETHODIMP LockServer(BOOL lock) override {
    lock ? LockModule() : UnlockModule();
    return S_OK;
  }
};

// Null for a class that hosts cannot create.
IClassFactory* NewFactory(REFCLSID id) {
  if (id == __uuidof(::CubicSpline)) return new ClassFactory<CubicSpline>;
  if (id == __uuidof(::DataCollection)) return new ClassFactory<DataCollection>;
  if (id == __uuidof(::GlobalConstants)) return new ClassFactory<GlobalConstants>;
  if (id == __uuidof(::ModelDefinition)) return new ClassFactory<ModelDefinition>;
  if (id == __uuidof(::NonlinearRegression)) return new ClassFactory<NonlinearRegression>;
  if (id == __uuidof(::MultipleNonlinearRegression)) {
    return new ClassFactory<MultipleNonlinearRegression>;
  }
  return nullptr;
}

}  // namespace

STDAPI DllGetClassObject(REFCLSID id, REFIID iid, void** out) {
  return Guard([&] {
    ClearResult(out);
    const ComPtr<IClassFactory> factory = NewFactory(id);
    return factory == nullptr ? CLASS_E_CLASSNOTAVAILABLE : factory->QueryInterface(iid, out);
  });
}

}  // namespace morvane::internal
