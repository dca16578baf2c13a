// Usage: predeclare_app_objects FILE
// Gives every application object of the type library FILE a predeclared instance, so that a host
// can call its members by their names alone. The IDL compiler has no attribute for that flag. The
// build runs this on the machine that builds, before the type library goes into the DLL.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace {

// A type library of the format that the IDL compiler writes: a header, the offset of each type's
// description in the table of types, and a directory of segments that begins with that table.
constexpr std::uint32_t kMagic = 0x5446534d;  // "MSFT"
constexpr std::size_t kHeaderSize = 0x54;
constexpr std::size_t kHeaderFlagsAt = 0x14;
constexpr std::size_t kTypeCountAt = 0x20;
constexpr std::uint32_t kHasHelpLibrary = 0x100;  // one more field follows the header

// A type's description: its kind in the low four bits of its first field, and its TYPEFLAGS.
constexpr std::size_t kTypeFlagsAt = 0x30;
constexpr std::uint32_t kKindMask = 0xf;
constexpr std::uint32_t kCoclass = 5;        // TKIND_COCLASS
constexpr std::uint32_t kAppObject = 0x1;    // TYPEFLAG_FAPPOBJECT
constexpr std::uint32_t kPredeclared = 0x8;  // TYPEFLAG_FPREDECLID

using Bytes = std::vector<unsigned char>;

void CheckRange(const Bytes& bytes, std::size_t at) {
  if (at > bytes.size() || bytes.size() - at < 4) throw std::runtime_error("it ends early");
}

std::uint32_t Read(const Bytes& bytes, std::size_t at) {
  CheckRange(bytes, at);
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | bytes[at + i];
  return value;
}

void Write(Bytes& bytes, std::size_t at, std::uint32_t value) {
  CheckRange(bytes, at);
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(value >> 8 * i);
}

// Returns the number of classes marked.
int PredeclareAppObjects(Bytes& library) {
  if (Read(library, 0) != kMagic) {
    throw std::runtime_error("it is no type library of the MSFT format");
  }
  const std::size_t count = Read(library, kTypeCountAt);
  const std::size_t offsets =
      kHeaderSize + (Read(library, kHeaderFlagsAt) & kHasHelpLibrary ? 4 : 0);
  const std::size_t table = Read(library, offsets + 4 * count);
  int marked = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t type = table + Read(library, offsets + 4 * i);
    const std::uint32_t flags = Read(library, type + kTypeFlagsAt);
    if ((Read(library, type) & kKindMask) == kCoclass && (flags & kAppObject)) {
      Write(library, type + kTypeFlagsAt, flags | kPredeclared);
      ++marked;
    }
  }
  return marked;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Usage: predeclare_app_objects FILE\n";
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) throw std::runtime_error("it cannot be read");
    Bytes library(std::istreambuf_iterator<char>(in), {});
    in.close();
    if (PredeclareAppObjects(library) == 0) {
      throw std::runtime_error("it has no application object");
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(library.data()), library.size());
    if (!out.flush()) throw std::runtime_error("it cannot be written");
  } catch (const std::exception& error) {
    std::cerr << argv[1] << ": " << error.what() << "\n";
    return 1;
  }
  return 0;
}
