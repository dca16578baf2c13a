#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace morvane {

// A path in the temporary folder, whose file is removed at the end of the test.
class ScratchFile {
 public:
  ScratchFile()
      : path_((std::filesystem::temp_directory_path() /
               ("morvane-test-" + std::to_string(std::random_device()())))
                  .string()) {}
  explicit ScratchFile(std::string_view bytes) : ScratchFile() {
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~ScratchFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& path() const { return path_; }
  bool Exists() const { return std::filesystem::exists(path_); }

  std::string Read() const {
    std::ifstream file(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }

 private:
  std::string path_;
};

// A file that opens but takes no data, on systems that have one.
inline constexpr char kFullDisk[] = "/dev/full";

}  // namespace morvane
