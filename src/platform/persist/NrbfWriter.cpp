/*
 * Serializes one class object into a byte vector in a single forward pass. WriteClass emits the
 * header, a library record when there is a library, then the class record as separate runs over
 * the members: names, type tags, primitive types and values. Out appends to one growing buffer and
 * nothing is patched afterwards, so the order of the calls is the layout of the message. A value
 * that cannot be written throws, and the partial buffer is lost with it.
 */
#include "platform/persist/NrbfWriter.h"

#include <stdexcept>
#include <string>
#include <type_traits>
#include "platform/core/BitCast.h"

namespace {
using namespace Nrbf;

constexpr uint8_t kHeader = 0, kSystemClassWithMembersAndTypes = 4, kClassWithMembersAndTypes = 5,
                  kMessageEnd = 11, kBinaryLibrary = 12;
constexpr uint8_t kBinaryTypePrimitive = 0;
// The ids the .NET serializer gives a lone root object and its library.
constexpr int32_t kRootId = 1, kLibraryId = 2;

class Out {
 public:
  template <class T>
  void Le(T value) {
    // Widening sign-extends a negative value, so the low sizeof(T) bytes hold its two's complement
    // form on a host of either byte order: -1 as int32_t gives FF FF FF FF, 1 gives 01 00 00 00.
    const auto v = static_cast<uint64_t>(value);
    for (size_t i = 0; i < sizeof(T); ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void U8(uint8_t b) { bytes.push_back(b); }
  void I32(int32_t v) { Le(v); }
  // LengthPrefixedString: 7-bit encoded byte length, then the UTF-8 bytes.
  void String(const std::string& s) {
    if (s.size() > INT32_MAX) throw std::invalid_argument("string too long for the format");
    uint32_t n = static_cast<uint32_t>(s.size());
    // Runs at least once, so an empty string still gets its single zero length byte. The low seven
    // bits go first and the high bit says more follow: length 300 is written as AC 02.
    do {
      uint8_t b = n & 0x7F;
      n >>= 7;
      if (n) b |= 0x80;
      U8(b);
    } while (n);
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  void Utf8(char32_t cp) {
    // Surrogates have no UTF-8 form of their own, so they are refused along with values past the
    // Unicode range.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      throw std::invalid_argument("char is not a Unicode scalar value");
    }
    if (cp < 0x80) {
      U8(static_cast<uint8_t>(cp));
    } else if (cp < 0x800) {
      U8(0xC0 | (cp >> 6)), U8(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      // Three bytes, no length prefix: U+20AC comes out as E2 82 AC.
      U8(0xE0 | (cp >> 12)), U8(0x80 | ((cp >> 6) & 0x3F)), U8(0x80 | (cp & 0x3F));
    } else {
      U8(0xF0 | (cp >> 18)), U8(0x80 | ((cp >> 12) & 0x3F));
      U8(0x80 | ((cp >> 6) & 0x3F)), U8(0x80 | (cp & 0x3F));
    }
  }
  std::vector<uint8_t> bytes;
};

void WriteValue(Out& out, const std::string& member, const Value& value) {
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, Null> || std::is_same_v<T, ObjectRef>) {
          throw std::invalid_argument("member " + member + " holds " +
                                      (std::is_same_v<T, Null> ? "null" : "an object reference") +
                                      ", not a primitive");
        } else if constexpr (std::is_same_v<T, bool>) {
          out.U8(v ? 1 : 0);
        } else if constexpr (std::is_same_v<T, float>) {
          out.Le(BitCast<uint32_t>(v));
        } else if constexpr (std::is_same_v<T, double>) {
          out.Le(BitCast<uint64_t>(v));
        } else if constexpr (std::is_same_v<T, Char>) {
          out.Utf8(v.codePoint);
        } else if constexpr (std::is_same_v<T, Decimal>) {
          out.String(v.text);
        } else if constexpr (std::is_same_v<T, TimeSpan>) {
          out.Le(v.ticks);
        } else if constexpr (std::is_same_v<T, DateTime>) {
          out.Le(v.bits);
        } else {
          // The width written is the size of the alternative's own type, so a new integer
          // alternative in Value needs no branch here.
          out.Le(v);  // the integer types
        }
      },
      value);
}
}  // namespace

std::vector<uint8_t> NrbfWriter::WriteClass(const Nrbf::ClassObject& object) {
  if (object.members.size() > INT32_MAX) throw std::invalid_argument("too many members");
  Out out;
  out.U8(kHeader);
  out.I32(kRootId);
  out.I32(-1);  // header id
  out.I32(1);   // major version
  out.I32(0);   // minor version
  const bool system = object.library.empty();
  if (!system) {
    out.U8(kBinaryLibrary);
    out.I32(kLibraryId);
    out.String(object.library);
  }
  out.U8(system ? kSystemClassWithMembersAndTypes : kClassWithMembersAndTypes);
  out.I32(kRootId);
  out.String(object.name);
  out.I32(static_cast<int32_t>(object.members.size()));
  // This loop and those after it must walk the members in the same order, as names, types and
  // values are matched by position alone.
  for (const Member& m : object.members) out.String(m.name);
  for (size_t i = 0; i < object.members.size(); ++i) out.U8(kBinaryTypePrimitive);
  for (const Member& m : object.members) out.U8(static_cast<uint8_t>(TypeOf(m.value)));
  // Must repeat the id given to the library record above; the system form of the record has no
  // such field.
  if (!system) out.I32(kLibraryId);
  for (const Member& m : object.members) WriteValue(out, m.name, m.value);
  out.U8(kMessageEnd);
  // The buffer is a member of a local, which return does not move by itself; without std::move it
  // would be copied.
  return std::move(out.bytes);
}
