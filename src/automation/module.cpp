#include "automation/module.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "automation/errors.h"

// The linker puts this at the address at which the DLL is loaded.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace morvane::internal {
namespace {

constexpr DWORD kLongestPath = 32768;

std::atomic<long> module_locks = 0;

// Not a ComPtr: its destructor would call COM while the loader holds its lock.
ITypeLib* type_library = nullptr;
std::mutex type_library_mutex;

void ReleaseTypeLibrary() {
  const std::scoped_lock lock(type_library_mutex);
  if (type_library != nullptr) std::exchange(type_library, nullptr)->Release();
}

}  // namespace

void LockModule() { ++module_locks; }

void UnlockModule() { --module_locks; }

std::wstring ModulePath() {
  std::wstring path(kLongestPath, L'\0');
  path.resize(
      GetModuleFileNameW(reinterpret_cast<HMODULE>(&__ImageBase), path.data(), kLongestPath));
  return path;
}

ComPtr<ITypeLib> TypeLibrary() {
  const std::scoped_lock lock(type_library_mutex);
  if (type_library == nullptr) {
    Check(LoadTypeLibEx(ModulePath().c_str(), REGKIND_NONE, &type_library));
  }
  return type_library;
}

ComPtr<ITypeInfo> TypeInfo(REFGUID guid) {
  ComPtr<ITypeInfo> info;
  Check(TypeLibrary()->GetTypeInfoOfGuid(guid, &info));
  return info;
}

STDAPI DllCanUnloadNow() {
  if (module_locks > 0) return S_FALSE;
  return Guard(ReleaseTypeLibrary);
}

}  // namespace morvane::internal
