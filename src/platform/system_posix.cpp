/*
 * Opens files through POSIX calls and wraps them as streams. Each opener gets a close-on-exec
 * descriptor and passes it to one shared step that makes the stream, so a failure reaches the
 * caller as a null File, not an exception.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/system.h"

namespace morvane::internal {
namespace {

File AdoptDescriptor(int descriptor, const char* mode) {
  if (descriptor < 0) return nullptr;
  File file(fdopen(descriptor, mode));
  // A failed fdopen leaves the descriptor open, and nothing else holds it.
  if (!file) close(descriptor);
  return file;
}

}  // namespace

std::tm ToLocalTime(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  return local;
}

File OpenToRead(const std::string& path) {
  // Without O_NONBLOCK, opening a pipe would wait for a writer.
  File file = AdoptDescriptor(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK), "r");
  struct stat status {};
  if (!file || fstat(fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode)) return nullptr;
  return file;
}

File OpenToWrite(const std::string& path, bool append) {
  constexpr mode_t kLeftToUmask = 0666;
  // fdopen neither creates nor truncates a file, so these flags have to.
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
  return AdoptDescriptor(open(path.c_str(), flags, kLeftToUmask), append ? "a" : "w");
}

TemporaryFile OpenTemporaryFile(const std::string& prefix) {
  const char* setting = std::getenv("TMPDIR");
  const std::string folder = setting != nullptr && *setting != '\0' ? setting : "/tmp";
  if (folder.size() >= kTemporaryFolderLimit) return {};

  std::string path = folder + "/" + prefix + "XXXXXX";
  const int descriptor = mkostemp(path.data(), O_CLOEXEC);
  if (descriptor < 0) return {};
  // Only the name goes now; the data lasts until the stream is closed. The path is still returned,
  // for use in error messages.
  unlink(path.c_str());
  return {path, AdoptDescriptor(descriptor, "w+")};
}

// Text files are UTF-8 here. Any other bytes pass through as they are.
void ToFileEncoding(std::string&) {}
void FromFileEncoding(std::string&) {}

}  // namespace morvane::internal
