#include <io.h>
#include <time.h>
#include <windows.h>

#include <iterator>

#include "platform/system.h"
#include "platform/wide_text.h"

namespace morvane::internal {

std::tm ToLocalTime(std::time_t time) {
  std::tm local{};
  localtime_s(&local, &time);
  return local;
}

// In a mode, N keeps the file from child processes and D removes it when it is closed.

File OpenToRead(const std::string& path) {
  File file(_wfopen(ToWide(path).c_str(), L"rbN"));
  if (!file) return nullptr;
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file.get())));
  if (GetFileType(handle) != FILE_TYPE_DISK) return nullptr;
  return file;
}

File OpenToWrite(const std::string& path, bool append) {
  return File(_wfopen(ToWide(path).c_str(), append ? L"abN" : L"wbN"));
}

TemporaryFile OpenTemporaryFile(const std::string& prefix) {
  constexpr std::size_t kRoomForName = 64;
  wchar_t folder[kTemporaryFolderLimit];
  wchar_t path[kTemporaryFolderLimit + kRoomForName];
  const DWORD length = GetTempPathW(std::size(folder), folder);
  if (length == 0 || length >= std::size(folder)) return {};
  // With the number 0 the system chooses the name and creates the file.
  if (GetTempFileNameW(folder, ToWide(prefix).c_str(), 0, path) == 0) return {};

  File file(_wfopen(path, L"r+bND"));
  if (!file) DeleteFileW(path);
  return {ToUtf8(path), std::move(file)};
}

}  // namespace morvane::internal
