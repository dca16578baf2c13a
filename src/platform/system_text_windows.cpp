#include <windows.h>

#include <algorithm>
#include <utility>

#include "morvane/error.h"
#include "platform/system.h"
#include "platform/wide_text.h"

namespace morvane::internal {
namespace {

// Calls `convert` once for the length of the result, and again to fill it.
template <typename Result, typename Convert>
Result ConvertText(std::size_t length, Convert convert) {
  if (length == 0) return {};
  const int count = std::in_range<int>(length) ? convert(static_cast<int>(length), nullptr, 0) : 0;
  if (count <= 0) throw Error(OutOfMemoryError);
  Result result(count, 0);
  convert(static_cast<int>(length), result.data(), count);
  return result;
}

std::wstring Decode(std::string_view text, UINT code_page) {
  return ConvertText<std::wstring>(text.size(), [&](int length, wchar_t* result, int room) {
    return MultiByteToWideChar(code_page, 0, text.data(), length, result, room);
  });
}

std::string Encode(std::wstring_view text, UINT code_page) {
  // A look-alike in place of a missing character could be a double quote or a comma.
  const DWORD flags = code_page == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  return ConvertText<std::string>(text.size(), [&](int length, char* result, int room) {
    return WideCharToMultiByte(code_page, flags, text.data(), length, result, room, nullptr,
                               nullptr);
  });
}

bool IsAscii(std::string_view text) {
  return std::ranges::all_of(text, [](unsigned char byte) { return byte < 0x80; });
}

}  // namespace

std::wstring ToWide(std::string_view text) { return Decode(text, CP_UTF8); }

std::string ToUtf8(std::wstring_view text) { return Encode(text, CP_UTF8); }

void ToFileEncoding(std::string& text) {
  if (IsAscii(text)) return;
  std::wstring wide = ToWide(text);
  // The narrow no-break space groups digits in French, but is in no 8-bit code page.
  std::ranges::replace(wide, L'\u202F', L'\u00A0');
  text = Encode(wide, GetACP());
}

void FromFileEncoding(std::string& text) {
  if (!IsAscii(text)) text = ToUtf8(Decode(text, CP_ACP));
}

}  // namespace morvane::internal
