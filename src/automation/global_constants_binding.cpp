/*
 * Presents the library's GlobalConstants to automation hosts as read-only methods, each of which
 * passes its out pointer and the library member of the same name to Get.
 */
#include "automation/binding.h"

namespace morvane::internal {
namespace {

class GlobalConstantsBinding final
    : public Binding<GlobalConstants, ::GlobalConstants, _GlobalConstants> {
 public:
  using Binding::Binding;

  STDMETHODIMP mrvMajorVersion(LONG* out) override { return Get(out, &Native::mrvMajorVersion); }
  STDMETHODIMP mrvMinorVersion(LONG* out) override { return Get(out, &Native::mrvMinorVersion); }
  STDMETHODIMP mrvRevision(LONG* out) override { return Get(out, &Native::mrvRevision); }
  STDMETHODIMP mrvDeveloper(BSTR* out) override { return Get(out, &Native::mrvDeveloper); }
  STDMETHODIMP mrvURL(BSTR* out) override { return Get(out, &Native::mrvURL); }
  STDMETHODIMP mrvCopyright(BSTR* out) override { return Get(out, &Native::mrvCopyright); }
};

}  // namespace

// The binding class is local to this file, so objects of it are obtained here.
ComPtr<_GlobalConstants> ToHost(std::shared_ptr<GlobalConstants> native) {
  return FindOrMake<GlobalConstantsBinding>(std::move(native));
}

}  // namespace morvane::internal
