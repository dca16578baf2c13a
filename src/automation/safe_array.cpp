#include "automation/safe_array.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>
#include <utility>

#include "automation/errors.h"

namespace morvane::internal {
namespace {

// 0 for a type whose values are not read.
std::size_t SizeOf(VARTYPE type) {
  switch (type) {
    case VT_I1:
    case VT_UI1:
      return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
      return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR:
      return 4;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
      return 8;
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_UNKNOWN:
      return sizeof(void*);
    case VT_DECIMAL:
      return sizeof(DECIMAL);
    case VT_VARIANT:
      return sizeof(VARIANT);
    default:
      return 0;
  }
}

// The flag of an array whose elements own something.
USHORT FlagOf(VARTYPE type) {
  if (type == VT_BSTR) return FADF_BSTR;
  if (type == VT_VARIANT) return FADF_VARIANT;
  if (type == VT_DISPATCH) return FADF_DISPATCH;
  return type == VT_UNKNOWN ? FADF_UNKNOWN : 0;
}

// The flags of an array whose elements own something, as a host that lays out its own descriptors
// may set them without recording the type.
constexpr USHORT kTypeFlags = FADF_BSTR | FADF_VARIANT | FADF_DISPATCH | FADF_UNKNOWN;

bool HasElementsOf(SAFEARRAY& array, VARTYPE type) {
  if (SizeOf(type) == 0 || array.cbElements != SizeOf(type)) return false;
  VARTYPE recorded = VT_EMPTY;
  if (SUCCEEDED(SafeArrayGetVartype(&array, &recorded))) return recorded == type;
  return (array.fFeatures & kTypeFlags) == FlagOf(type);
}

Bounds ToBounds(const SAFEARRAYBOUND& bound) {
  const std::int64_t upper = std::int64_t{bound.lLbound} + bound.cElements - 1;
  if (!std::in_range<std::int32_t>(upper)) throw Error(mrvErrorInvalidArrayDimensions);
  return {bound.lLbound, static_cast<std::int32_t>(upper)};
}

// A new array of `type` with the bounds and elements of `array`, which are of `type`. The system's
// copy would go by the flags of the descriptor, which need not agree with the type it records.
HRESULT CopyElements(SAFEARRAY& array, VARTYPE type, SAFEARRAY*& copy) {
  // Elements that own other things than texts; no member takes them by reference.
  if (type != VT_BSTR && FlagOf(type) != 0) return SafeArrayCopy(&array, &copy);
  HRESULT made = SafeArrayAllocDescriptorEx(type, array.cDims, &copy);
  if (FAILED(made)) return made;
  copy->fFeatures |= FlagOf(type);  // so that destroying the copy frees its texts
  const std::span<const SAFEARRAYBOUND> dimensions(array.rgsabound, array.cDims);
  std::ranges::copy(dimensions, copy->rgsabound);
  // The system sizes storage in 32 bits and wraps beyond, so a larger array is not copied.
  constexpr std::uint64_t kBeyondStorage = std::uint64_t{1} << 32;
  std::uint64_t bytes = array.cbElements;
  for (const SAFEARRAYBOUND& dimension : dimensions) {
    bytes = std::min(bytes * dimension.cElements, kBeyondStorage);
  }
  if (bytes == kBeyondStorage) made = E_OUTOFMEMORY;
  const std::size_t count = SUCCEEDED(made) ? bytes / array.cbElements : 0;
  if (count > 0) made = SafeArrayAllocData(copy);
  if (SUCCEEDED(made) && type == VT_BSTR) {
    const auto texts = static_cast<const BSTR*>(array.pvData);
    const auto copied = static_cast<BSTR*>(copy->pvData);
    for (std::size_t i = 0; i < count && SUCCEEDED(made); ++i) {
      if (texts[i] == nullptr) continue;
      copied[i] = SysAllocStringByteLen(reinterpret_cast<const char*>(texts[i]),
                                        SysStringByteLen(texts[i]));
      if (copied[i] == nullptr) made = E_OUTOFMEMORY;
    }
  } else if (SUCCEEDED(made) && count > 0) {
    std::memcpy(copy->pvData, array.pvData, count * array.cbElements);
  }
  if (FAILED(made)) {
    SafeArrayDestroy(copy);
    copy = nullptr;
  }
  return made;
}

// A descriptor without elements, which LockedArray refuses or reads as empty as it does `array`:
// the type that it records or its flags, the size of an element, the bounds.
HRESULT CopyDescriptor(SAFEARRAY& array, SAFEARRAY*& copy) {
  VARTYPE recorded = VT_EMPTY;
  const bool records = SUCCEEDED(SafeArrayGetVartype(&array, &recorded));
  const HRESULT made = records ? SafeArrayAllocDescriptorEx(recorded, array.cDims, &copy)
                               : SafeArrayAllocDescriptor(array.cDims, &copy);
  if (FAILED(made)) return made;
  if (!records) copy->fFeatures |= array.fFeatures & kTypeFlags;
  copy->cbElements = array.cbElements;
  std::ranges::copy(std::span(array.rgsabound, array.cDims), copy->rgsabound);
  return S_OK;
}

}  // namespace

LockedArray::LockedArray(SAFEARRAY* array, VARTYPE type) {
  if (array == nullptr || array->cDims == 0) return;
  if (!HasElementsOf(*array, type)) throw Error(mrvErrorTypeMismatch);
  Check(SafeArrayLock(array));
  array_.reset(array);

  // The descriptor lists the dimensions from the last to the first.
  const SAFEARRAYBOUND* const dimensions = array->rgsabound;
  bool has_elements = true;
  for (int i = array->cDims - 1; i >= 0; --i) {
    bounds_.push_back(ToBounds(dimensions[i]));
    has_elements = has_elements && dimensions[i].cElements > 0;
  }
  if (has_elements && array->pvData == nullptr) bounds_.clear();
}

HRESULT LockAsRead(SAFEARRAY* array, VARTYPE type, SAFEARRAY*& locked) {
  locked = nullptr;
  if (array == nullptr || array->cDims == 0 || !HasElementsOf(*array, type)) return S_OK;
  // This fails where the array's locks are at their limit.
  const HRESULT lock = SafeArrayLock(array);
  if (SUCCEEDED(lock)) locked = array;
  return lock;
}

HRESULT CopySafeArray(SAFEARRAY* array, VARTYPE type, SAFEARRAY*& copy, SAFEARRAY*& locked) {
  copy = locked = nullptr;
  if (array == nullptr || array->cDims == 0) return S_OK;
  const std::span<const SAFEARRAYBOUND> dimensions(array->rgsabound, array->cDims);
  const bool has_elements = std::ranges::none_of(
      dimensions, [](const SAFEARRAYBOUND& dimension) { return dimension.cElements == 0; });
  const bool typed = HasElementsOf(*array, type);
  const HRESULT lock = LockAsRead(array, type, locked);
  if (FAILED(lock)) return lock;
  const HRESULT made = typed && (!has_elements || array->pvData != nullptr)
                           ? CopyElements(*array, type, copy)
                           : CopyDescriptor(*array, copy);
  if (FAILED(made) && locked != nullptr) {
    SafeArrayUnlock(locked);
    locked = nullptr;
  }
  return made;
}

SAFEARRAY* NewSafeArray(VARTYPE type, std::span<const Bounds> bounds) {
  if (bounds.empty()) return nullptr;
  std::vector<SAFEARRAYBOUND> dimensions;
  for (const Bounds& each : bounds) {
    dimensions.push_back({static_cast<ULONG>(each.count()), each.lower});
  }
  SAFEARRAY* const array =
      SafeArrayCreate(type, static_cast<UINT>(dimensions.size()), dimensions.data());
  if (array == nullptr) throw std::bad_alloc();
  return array;
}

}  // namespace morvane::internal
