// Runs by itself, while the server is not registered.

#include "automation/host.h"

namespace host {
namespace {

using Registration = HostTest;

// The number of keys in each place where a server is registered.
std::vector<DWORD> CountKeys() {
  std::vector<DWORD> counts;
  for (const wchar_t* path : {L"", L"CLSID", L"Interface", L"TypeLib"}) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, path, 0, KEY_READ, &key), ERROR_SUCCESS);
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &counts.emplace_back(), nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(key);
  }
  return counts;
}

TEST_F(Registration, UnregisteringRemovesAllThatRegisteringWrote) {
  CLSID id{};
  ASSERT_NE(CLSIDFromProgID(L"Morvane.CubicSpline", &id), S_OK) << "already registered";
  const std::vector<DWORD> before = CountKeys();

  ASSERT_OK(CallExport("DllRegisterServer"));
  // Six creatable classes; ten interfaces, the regressions' base and two for events.
  EXPECT_THAT(CountKeys(),
              testing::ElementsAre(before[0] + 6, before[1] + 6, before[2] + 13, before[3] + 1));
  wchar_t model[20] = L"";
  DWORD size = sizeof model;
  RegGetValueW(HKEY_CLASSES_ROOT, L"CLSID\\{08063E09-212A-4B49-A3AE-8095D4CEE5CE}\\InprocServer32",
               L"ThreadingModel", RRF_RT_REG_SZ, nullptr, model, &size);
  EXPECT_STREQ(model, L"Apartment");

  ASSERT_OK(CallExport("DllUnregisterServer"));
  EXPECT_EQ(CountKeys(), before);
  EXPECT_OK(CallExport("DllUnregisterServer"));
}

}  // namespace
}  // namespace host
