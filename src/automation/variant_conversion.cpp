/*
 * Turns a VARIANT from the host into the library's own Variant. FromHost starts ReadVariant, which
 * resolves references and gives the type and address to ReadValue. That recurses through arrays,
 * nested Variants and default properties until it reaches plain values. Depth is passed by value,
 * so each path counts its own hops, and a type without a conversion becomes kNoValue.
 */
#include <utility>

#include "automation/conversion.h"
#include "automation/owned_variant.h"

namespace morvane::internal {
namespace {

constexpr Variant::ErrorValue kNoValue = {DISP_E_TYPEMISMATCH};

// How far the conversion is from the argument itself.
struct Depth {
  int hops = 0;
  bool in_array = false;
};

Variant ReadValue(VARTYPE type, const void* value, Depth depth);

template <typename T>
const T& As(const void* value) {
  return *static_cast<const T*>(value);
}

Variant ReadVariant(const VARIANT& variant, Depth depth) {
  // Reading a default property adds a hop too, so an object whose default value is itself ends
  // here and not in endless recursion.
  if (++depth.hops > kMostHops) return kNoValue;
  const VARTYPE type = variant.vt & ~VT_BYREF;
  if (variant.vt & VT_BYREF) {
    return variant.byref == nullptr ? kNoValue : ReadValue(type, variant.byref, depth);
  }
  if (type == VT_VARIANT) return kNoValue;
  if (type == VT_DECIMAL) return ReadValue(type, &variant.decVal, depth);
  // The other union members share the address of llVal, parray included, so an array by value also
  // arrives as a SAFEARRAY**, as one by reference does. Only decVal starts elsewhere, at the
  // Variant's own beginning.
  return ReadValue(type, &variant.llVal, depth);
}

Variant ReadArray(VARTYPE element_type, SAFEARRAY* source, Depth depth) {
  // No member looks into an array inside an array, and it might contain itself.
  if (depth.in_array) return Array<Variant>();
  depth.in_array = true;
  const LockedArray array(source, element_type);
  Array<Variant> elements(array.bounds());
  for (std::size_t i = 0; i < elements.size(); ++i) {
    elements.data()[i] = ReadValue(element_type, array.Element(i), depth);
  }
  return Variant(std::move(elements));
}

Variant ReadDefaultProperty(const ComPtr<IDispatch>& object, Depth depth) {
  if (object == nullptr) return kNoValue;
  OwnedVariant value;
  {
    // The inner block ends this before the result is read, so it covers just the host's code. The
    // ComPtr parameter keeps the object alive even if that code drops its last other reference.
    const HostArithmetic host_arithmetic;
    DISPPARAMS no_arguments{};
    if (FAILED(object->Invoke(DISPID_VALUE, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET,
                              &no_arguments, &value, nullptr, nullptr))) {
      return kNoValue;
    }
  }
  return ReadVariant(value, depth);
}

// The numbers of all other widths are left to the system.
template <typename Number>
Variant Coerce(VARTYPE type, const void* value, VARTYPE number_type) {
  VARIANT reference{};
  reference.vt = type | VT_BYREF;
  reference.byref = const_cast<void*>(value);
  VARIANT number{};
  if (FAILED(VariantChangeType(&number, &reference, 0, number_type))) return kNoValue;
  return As<Number>(&number.llVal);
}

Variant ReadValue(VARTYPE type, const void* value, Depth depth) {
  // VT_ARRAY is a flag beside the element type: VT_ARRAY | VT_R8 is 0x2005, which no case below
  // would match.
  if (type & VT_ARRAY) return ReadArray(type & ~VT_ARRAY, As<SAFEARRAY*>(value), depth);
  switch (type) {
    case VT_EMPTY:
      return {};
    case VT_NULL:
      return Variant::Null{};
    case VT_ERROR:
      return Variant::ErrorValue{As<SCODE>(value)};
    case VT_BOOL:
      return FromHost(As<VARIANT_BOOL>(value));
    case VT_R8:
      return As<double>(value);
    case VT_DATE:
      return Variant::Date{As<DATE>(value)};
    case VT_BSTR:
      return FromHost(As<BSTR>(value));
    case VT_VARIANT:
      return ReadVariant(As<VARIANT>(value), depth);
    case VT_DISPATCH:
      return ReadDefaultProperty(As<IDispatch*>(value), depth);
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_INT:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UINT:
      return Coerce<LONGLONG>(type, value, VT_I8);
    // VT_UI8 goes to double because 2^63 and above do not fit VT_I8; above 2^53 the result may be
    // rounded.
    case VT_UI8:
    case VT_R4:
    case VT_CY:
    case VT_DECIMAL:
      return Coerce<double>(type, value, VT_R8);
    default:
      return kNoValue;
  }
}

}  // namespace

Variant FromHost(const VARIANT& value) {
  // An event handler's results are converted while the host's traps are in force.
  const CheckedArithmetic arithmetic;
  return ReadVariant(value, {});
}

}  // namespace morvane::internal
