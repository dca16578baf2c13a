// What regsvr32 writes and removes. The type library says which classes there are.

#include <memory>
#include <string>
#include <vector>

#include "automation/errors.h"
#include "automation/module.h"

namespace morvane::internal {
namespace {

struct CreatableClass {
  std::wstring id;
  std::wstring prog_id;

  std::wstring Key() const { return L"CLSID\\" + id; }
};

std::wstring GuidText(REFGUID guid) {
  constexpr int kLength = 38;
  std::wstring text(kLength, L'\0');
  StringFromGUID2(guid, text.data(), kLength + 1);
  return text;
}

std::wstring NameOf(ITypeInfo& type) {
  BSTR name = nullptr;
  Check(type.GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr));
  const std::unique_ptr<OLECHAR, decltype(&SysFreeString)> owner(name, SysFreeString);
  return name;
}

TLIBATTR AttributesOf(ITypeLib& library) {
  TLIBATTR* attributes = nullptr;
  Check(library.GetLibAttr(&attributes));
  const TLIBATTR copy = *attributes;
  library.ReleaseTLibAttr(attributes);
  return copy;
}

std::vector<CreatableClass> CreatableClasses(ITypeLib& library) {
  std::vector<CreatableClass> classes;
  for (UINT i = 0; i < library.GetTypeInfoCount(); ++i) {
    ComPtr<ITypeInfo> type;
    Check(library.GetTypeInfo(i, &type));
    TYPEATTR* attributes = nullptr;
    Check(type->GetTypeAttr(&attributes));
    const GUID id = attributes->guid;
    const bool creatable = attributes->wTypeFlags & TYPEFLAG_FCANCREATE;
    type->ReleaseTypeAttr(attributes);
    if (creatable) classes.push_back({GuidText(id), L"Morvane." + NameOf(*type.Get())});
  }
  return classes;
}

void Write(const std::wstring& key, const std::wstring& text, const wchar_t* name = nullptr) {
  const auto size = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
  const LSTATUS status =
      RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), name, REG_SZ, text.c_str(), size);
  Check(HRESULT_FROM_WIN32(status));
}

void Remove(const std::wstring& key) {
  const LSTATUS status = RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str());
  if (status != ERROR_FILE_NOT_FOUND) Check(HRESULT_FROM_WIN32(status));
}

void Register() {
  const ComPtr<ITypeLib> library = TypeLibrary();
  const std::wstring library_id = GuidText(AttributesOf(*library.Get()).guid);
  std::wstring path = ModulePath();
  for (const CreatableClass& each : CreatableClasses(*library.Get())) {
    Write(each.Key(), each.prog_id);
    Write(each.Key() + L"\\InprocServer32", path);
    Write(each.Key() + L"\\InprocServer32", L"Apartment", L"ThreadingModel");
    Write(each.Key() + L"\\ProgID", each.prog_id);
    Write(each.Key() + L"\\Programmable", L"");
    Write(each.Key() + L"\\TypeLib", library_id);
    Write(each.prog_id, each.prog_id);
    Write(each.prog_id + L"\\CLSID", each.id);
  }
  Check(RegisterTypeLib(library.Get(), path.data(), nullptr));
}

void Unregister() {
  const ComPtr<ITypeLib> library = TypeLibrary();
  for (const CreatableClass& each : CreatableClasses(*library.Get())) {
    Remove(each.Key());
    Remove(each.prog_id);
  }
  const TLIBATTR attributes = AttributesOf(*library.Get());
  BSTR path = nullptr;
  if (FAILED(QueryPathOfRegTypeLib(attributes.guid, attributes.wMajorVerNum,
                                   attributes.wMinorVerNum, attributes.lcid, &path))) {
    return;  // not registered
  }
  SysFreeString(path);
  Check(UnRegisterTypeLib(attributes.guid, attributes.wMajorVerNum, attributes.wMinorVerNum,
                          attributes.lcid, attributes.syskind));
}

}  // namespace

STDAPI DllRegisterServer() { return Guard(Register); }

STDAPI DllUnregisterServer() { return Guard(Unregister); }

}  // namespace morvane::internal
