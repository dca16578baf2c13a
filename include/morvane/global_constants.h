#pragma once

#include <cstdint>
#include <string>

namespace morvane {

// The library's version and identity.
class GlobalConstants {
 public:
  static std::int32_t mrvMajorVersion();
  static std::int32_t mrvMinorVersion();
  static std::int32_t mrvRevision();

  // The CMake settings MORVANE_DEVELOPER, MORVANE_URL and MORVANE_COPYRIGHT.
  static std::string mrvDeveloper();
  static std::string mrvURL();
  static std::string mrvCopyright();
};

}  // namespace morvane
