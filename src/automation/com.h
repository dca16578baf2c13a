#pragma once

#include <windows.h>
// The headers below need windows.h first.
#include <ocidl.h>
#include <oleauto.h>
#include <olectl.h>
#include <wrl/client.h>

// Made from morvane.idl. Its classes and enumerations are global and have the names of the
// library's: ::DataSeries only carries a class id, and DataSeries is morvane::DataSeries.
#include "morvane_automation.h"

namespace morvane::internal {

using Microsoft::WRL::ComPtr;

}  // namespace morvane::internal
