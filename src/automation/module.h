#pragma once

#include <string>

#include "automation/com.h"

// The DLL itself.
namespace morvane::internal {

// The DLL must stay loaded while there are more calls of LockModule than of UnlockModule.
void LockModule();
void UnlockModule();

std::wstring ModulePath();

// These read the type library inside the DLL, so they work without registration.
ComPtr<ITypeLib> TypeLibrary();
ComPtr<ITypeInfo> TypeInfo(REFGUID guid);

}  // namespace morvane::internal
