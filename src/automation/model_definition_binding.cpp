/*
 * Presents the library's ModelDefinition to automation hosts as a set of text properties. Reading
 * goes through Get with the library's getter, and writing goes through Call with the matching
 * setter, whose name starts with Set. The class has no fields of its own, so the texts are kept by
 * the library object alone.
 */
#include "automation/binding.h"

namespace morvane::internal {
namespace {

// The name with leading colons is the type library's class, and the one without is the library's.
class ModelDefinitionBinding final
    : public Binding<ModelDefinition, ::ModelDefinition, _ModelDefinition> {
 public:
  using Binding::Binding;

  STDMETHODIMP get_Y(BSTR* out) override { return Get(out, &Native::Y); }
  // By the rules of COM the host keeps ownership of a BSTR that it passes in, while it must free
  // one that it receives from a getter.
  STDMETHODIMP put_Y(BSTR text) override { return Call(&Native::SetY, text); }
  STDMETHODIMP get_F1(BSTR* out) override { return Get(out, &Native::F1); }
  STDMETHODIMP put_F1(BSTR text) override { return Call(&Native::SetF1, text); }
  STDMETHODIMP get_F2(BSTR* out) override { return Get(out, &Native::F2); }
  STDMETHODIMP put_F2(BSTR text) override { return Call(&Native::SetF2, text); }
  STDMETHODIMP get_F3(BSTR* out) override { return Get(out, &Native::F3); }
  STDMETHODIMP put_F3(BSTR text) override { return Call(&Native::SetF3, text); }
  STDMETHODIMP get_F4(BSTR* out) override { return Get(out, &Native::F4); }
  STDMETHODIMP put_F4(BSTR text) override { return Call(&Native::SetF4, text); }
  STDMETHODIMP get_F5(BSTR* out) override { return Get(out, &Native::F5); }
  STDMETHODIMP put_F5(BSTR text) override { return Call(&Native::SetF5, text); }
  STDMETHODIMP get_F6(BSTR* out) override { return Get(out, &Native::F6); }
  STDMETHODIMP put_F6(BSTR text) override { return Call(&Native::SetF6, text); }
  STDMETHODIMP get_F7(BSTR* out) override { return Get(out, &Native::F7); }
  STDMETHODIMP put_F7(BSTR text) override { return Call(&Native::SetF7, text); }
  STDMETHODIMP get_F8(BSTR* out) override { return Get(out, &Native::F8); }
  STDMETHODIMP put_F8(BSTR text) override { return Call(&Native::SetF8, text); }
  STDMETHODIMP get_F9(BSTR* out) override { return Get(out, &Native::F9); }
  STDMETHODIMP put_F9(BSTR text) override { return Call(&Native::SetF9, text); }
  STDMETHODIMP get_Description(BSTR* out) override { return Get(out, &Native::Description); }
  STDMETHODIMP put_Description(BSTR text) override { return Call(&Native::SetDescription, text); }
};

}  // namespace

// Other files reach the binding class, which is local to this one, through this function.
ComPtr<_ModelDefinition> ToHost(std::shared_ptr<ModelDefinition> native) {
  return FindOrMake<ModelDefinitionBinding>(std::move(native));
}

}  // namespace morvane::internal
