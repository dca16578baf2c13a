#pragma once

#include <cstddef>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "platform/user_locale.h"

// All that the library asks of the operating system, implemented once for each system. Only this
// folder calls it. Text and paths are UTF-8; a path holds no NUL.
namespace morvane::internal {

// The user's settings as the system gives them, over the English defaults.
UserLocale ReadSystemLocale();

std::tm ToLocalTime(std::time_t time);

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// A file in binary mode that child processes do not inherit, or null where opening failed.
using File = std::unique_ptr<std::FILE, FileCloser>;

// Opens only a regular file: a folder, a pipe or a device cannot be read twice.
File OpenToRead(const std::string& path);
File OpenToWrite(const std::string& path, bool append);

struct TemporaryFile {
  std::string path;
  File file;
};

// A temporary folder whose path is this long or longer is not used.
inline constexpr std::size_t kTemporaryFolderLimit = 512;

// Creates a new file in the temporary folder, to be written and read. The system removes it when
// it is closed or the process ends. The path is empty when no file could be created.
TemporaryFile OpenTemporaryFile(const std::string& prefix);

// Convert whole lines between UTF-8 and the encoding of the user's text files.
void ToFileEncoding(std::string& text);
void FromFileEncoding(std::string& text);

}  // namespace morvane::internal
