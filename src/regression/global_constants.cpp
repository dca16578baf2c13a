/*
 * Hands out the version numbers and texts of the build settings, so a change of version or wording
 * is made there and not here; texts are returned as strings of their own.
 */
#include "morvane/global_constants.h"

#include "platform/build_settings.h"

namespace morvane {

std::int32_t GlobalConstants::mrvMajorVersion() { return internal::kMajorVersion; }
std::int32_t GlobalConstants::mrvMinorVersion() { return internal::kMinorVersion; }
std::int32_t GlobalConstants::mrvRevision() { return internal::kRevision; }

std::string GlobalConstants::mrvDeveloper() { return std::string(internal::kDeveloper); }
std::string GlobalConstants::mrvURL() { return std::string(internal::kUrl); }
std::string GlobalConstants::mrvCopyright() { return std::string(internal::kCopyright); }

}  // namespace morvane
