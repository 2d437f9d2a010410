/*
 * Decodes a serialized byte stream into a Nrbf::Message in a single forward pass. Decoder::Run
 * checks the header, then hands each top-level record to a method chosen by its type byte; class
 * and array records call RecordValue for their contents, which may call them again for nested
 * objects. Each object is filed in the message under its id, and the slot that held it keeps only
 * an ObjectRef. All methods share the cursor _pos, so they must consume fields exactly in stream
 * order. Any breach throws DecodeError and abandons the decoder.
 */
#include "platform/persist/NrbfReader.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include "platform/core/BitCast.h"

namespace {
using namespace Nrbf;

// RecordTypeEnumeration.
enum Record : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

// BinaryTypeEnumeration: the declared kind of a member or of an array's elements.
enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

// The defaults matter: a class record without type information leaves them in place, and an Object
// slot accepts any kind of value record.
struct MemberType {
  BinaryType binary = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Null;  // for Primitive members
};

// What a class record declares, kept so that ClassWithId records can reuse it.
struct ClassMetadata {
  std::string name;
  std::string library;
  std::vector<std::string> memberNames;
  // Runs parallel to memberNames: entry i describes the member of name i.
  std::vector<MemberType> memberTypes;
};

// Relies on the class record types being the unbroken run 1 to 5.
bool IsClassRecord(uint8_t t) { return t >= ClassWithId && t <= ClassWithMembersAndTypes; }
bool IsArrayRecord(uint8_t t) {
  return t == BinaryArray || t == ArraySinglePrimitive || t == ArraySingleObject ||
         t == ArraySingleString;
}

// One pass over the bytes. Every length read is checked against the bytes left
// before anything is allocated for it.
class Decoder {
 public:
  Decoder(std::span<const uint8_t> in, const NrbfReader::Limits& limits)
      : _in(in), _limits(limits) {}

  // Single use: it consumes the cursor and moves the message out. The header takes 17 bytes, one
  // for the record type and four for each of four integers. The loop ends only at a MessageEnd
  // record; if the data stops before one, the next U8() throws. Bytes after MessageEnd are not
  // looked at.
  Message Run() {
    if (_in.empty()) Fail("empty input");
    if (U8() != SerializedStreamHeader) FailAt(0, "not a serialization stream (no header record)");
    _msg.rootId = I32();
    I32();  // header id: unused by the format
    const int32_t major = I32();
    const int32_t minor = I32();
    if (major != 1 || minor != 0) {
      Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    }
    for (;;) {
      const size_t at = _pos;
      const uint8_t t = U8();
      if (t == MessageEnd) break;
      if (t == BinaryLibrary) {
        Library();
      } else if (IsClassRecord(t)) {
        ClassRecord(t);
      } else if (t == BinaryObjectString) {
        StringRecord();
      } else if (IsArrayRecord(t)) {
        ArrayRecord(t);
      } else {
        FailAt(at, "record type " + std::to_string(t) + " cannot stand at the top level");
      }
    }
    // This has to wait until the end, because a reference may point forward to an object that is
    // stored later. The saved offset lets the error name the place of the reference, not the end
    // of the stream.
    for (const auto& [id, at] : _references) {
      if (!_msg.objects.contains(id)) {
        FailAt(at, "reference to object " + std::to_string(id) + ", which the message lacks");
      }
    }
    if (!_msg.Root()) {
      // Offset 1 is where the root id stands, right after the header's record type byte.
      FailAt(1, "root object " + std::to_string(_msg.rootId) + " is not in the message");
    }
    // The move is explicit because _msg is a member, which a plain return would copy.
    return std::move(_msg);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const { throw DecodeError(_pos, what); }
  [[noreturn]] void FailAt(size_t at, const std::string& what) const {
    throw DecodeError(at, what);
  }

  size_t Remaining() const { return _in.size() - _pos; }

  void Need(size_t n) const {
    if (Remaining() < n) {
      Fail("unexpected end of data (" + std::to_string(n) + " bytes needed, " +
           std::to_string(Remaining()) + " left)");
    }
  }

  // Little-endian integer of the width of T.
  template <class T>
  T Le() {
    // The one bounds check for all fixed-width reads, made before _in is indexed.
    Need(sizeof(T));
    uint64_t v = 0;
    // Built by shifts, so the result does not depend on the host's byte order. The bytes FE FF FF
    // FF give 0xFFFFFFFE, which the cast below turns into -2 for an int32_t.
    for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<uint64_t>(_in[_pos + i]) << (8 * i);
    _pos += sizeof(T);
    return static_cast<T>(v);
  }
  uint8_t U8() { return Le<uint8_t>(); }
  int32_t I32() { return Le<int32_t>(); }

  // A non-negative count of things that each take at least `minBytes` of input.
  int32_t Count(const char* what, size_t minBytes) {
    const size_t at = _pos;
    const int32_t n = I32();
    if (n < 0) FailAt(at, std::string("negative ") + what + " " + std::to_string(n));
    // Multiplied in 64 bits so that a large count cannot wrap past the check. With `minBytes` 0
    // the count is only checked for its sign, and the caller must bound it by other means.
    if (minBytes > 0 && static_cast<uint64_t>(n) * minBytes > Remaining()) {
      FailAt(at, std::string(what) + " " + std::to_string(n) + " exceeds the data left");
    }
    return n;
  }

  // Charges `n` values to a budget shared by the whole message. _values never exceeds the limit,
  // so the subtraction cannot wrap, while adding first could.
  void CountValues(uint64_t n) {
    if (n > _limits.maxValues - _values) {
      Fail("more than " + std::to_string(_limits.maxValues) + " values in the message");
    }
    _values += static_cast<size_t>(n);
  }

  // LengthPrefixedString: a 7-bit encoded length of 1 to 5 bytes, then UTF-8.
  std::string String() {
    const size_t at = _pos;
    uint32_t length = 0;
    for (int i = 0;; ++i) {
      const uint8_t b = U8();
      // The fifth byte may supply only bits 28 to 30, so the length stays below 2^31. The mask
      // also covers the continuation bit, which is why the loop cannot reach a sixth byte.
      if (i == 4 && (b & 0xF8) != 0) FailAt(at, "string length out of range");
      // The low seven bits come first: AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
      length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
      if ((b & 0x80) == 0) break;
    }
    if (length > Remaining()) {
      FailAt(at, "string length " + std::to_string(length) + " exceeds the data left");
    }
    std::string s(reinterpret_cast<const char*>(_in.data() + _pos), length);
    if (!ValidUtf8(s)) FailAt(at, "string is not valid UTF-8");
    _pos += length;
    return s;
  }

  static bool ValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
      char32_t cp = 0;
      const size_t n = DecodeUtf8(s.substr(i), cp);
      // A zero length has to end the loop here, or `i` would stop advancing.
      if (n == 0) return false;
      i += n;
    }
    return true;
  }

  // Length of the well-formed UTF-8 sequence at the start of s, or 0.
  static size_t DecodeUtf8(std::string_view s, char32_t& cp) {
    if (s.empty()) return 0;
    const auto b0 = static_cast<uint8_t>(s[0]);
    size_t n;
    char32_t min;
    if (b0 < 0x80) {
      cp = b0;
      return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
      // `min` is the smallest code point that needs this many bytes; the check at the end uses it
      // to refuse longer spellings than necessary.
      n = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      n = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
      n = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
      return 0;
    }
    if (s.size() < n) return 0;
    for (size_t i = 1; i < n; ++i) {
      const auto b = static_cast<uint8_t>(s[i]);
      if ((b & 0xC0) != 0x80) return 0;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      cp = (cp << 6) | (b & 0x3F);
    }
    // Refuses overlong forms, values beyond Unicode and surrogates. C0 80, for one, decodes to 0,
    // which is below the two-byte minimum of 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
  }

  // A PrimitiveTypeEnum byte naming a type that can carry a value.
  PrimitiveType PrimitiveTypeByte() {
    const size_t at = _pos;
    const uint8_t b = U8();
    // Null (17) and String (18) are refused too, since Primitive() has no value to read for them.
    if (b < 1 || b > 16 || b == 4) FailAt(at, "invalid primitive type " + std::to_string(b));
    return static_cast<PrimitiveType>(b);
  }

  Value Primitive(PrimitiveType type) {
    const size_t at = _pos;
    switch (type) {
      case PrimitiveType::Boolean: {
        const uint8_t b = U8();
        if (b > 1) FailAt(at, "boolean byte " + std::to_string(b) + " is neither 0 nor 1");
        return Value(std::in_place_type<bool>, b == 1);
      }
      case PrimitiveType::Byte:
        return Value(std::in_place_type<uint8_t>, Le<uint8_t>());
      case PrimitiveType::SByte:
        return Value(std::in_place_type<int8_t>, Le<int8_t>());
      case PrimitiveType::Int16:
        return Le<int16_t>();
      case PrimitiveType::UInt16:
        return Le<uint16_t>();
      case PrimitiveType::Int32:
        return Le<int32_t>();
      case PrimitiveType::UInt32:
        return Le<uint32_t>();
      case PrimitiveType::Int64:
        return Le<int64_t>();
      case PrimitiveType::UInt64:
        return Le<uint64_t>();
      case PrimitiveType::Single:
        // The bits are reinterpreted, not converted: 0x3F800000 becomes 1.0f.
        return BitCast<float>(Le<uint32_t>());
      case PrimitiveType::Double:
        return BitCast<double>(Le<uint64_t>());
      case PrimitiveType::TimeSpan:
        return TimeSpan{Le<int64_t>()};
      case PrimitiveType::DateTime:
        return DateTime{Le<uint64_t>()};
      case PrimitiveType::Decimal:
        return Decimal{String()};
      case PrimitiveType::Char: {
        char32_t cp = 0;
        // A char has no length prefix, so its first byte tells how many bytes to consume. With no
        // data left the result is 0 and the read fails.
        const size_t n = DecodeUtf8(
            std::string_view(reinterpret_cast<const char*>(_in.data() + _pos), Remaining()), cp);
        if (n == 0) FailAt(at, "char is not a valid UTF-8 character");
        _pos += n;
        return Char{cp};
      }
      case PrimitiveType::Null:
      case PrimitiveType::String:
        break;
    }
    FailAt(at, std::string("primitive type ") + PrimitiveTypeName(type) + " carries no value");
  }

  // The smallest number of bytes a value of the type takes, to bound array sizes.
  static size_t MinSize(PrimitiveType type) {
    switch (type) {
      case PrimitiveType::Int16:
      case PrimitiveType::UInt16:
        return 2;
      case PrimitiveType::Int32:
      case PrimitiveType::UInt32:
      case PrimitiveType::Single:
        return 4;
      case PrimitiveType::Int64:
      case PrimitiveType::UInt64:
      case PrimitiveType::Double:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime:
        return 8;
      default:
        // One byte is the least for Boolean, Byte, SByte and Char, and for Decimal, whose text has
        // at least a length byte.
        return 1;
    }
  }

  void Library() {
    const size_t at = _pos;
    const int32_t id = I32();
    std::string name = String();
    // Library ids have a map of their own, so a library and an object may carry the same number.
    if (!_libraries.emplace(id, std::move(name)).second) {
      FailAt(at, "library id " + std::to_string(id) + " defined twice");
    }
  }

  const std::string& LibraryName(size_t at, int32_t id) const {
    auto it = _libraries.find(id);
    if (it == _libraries.end()) FailAt(at, "unknown library id " + std::to_string(id));
    return it->second;
  }

  int32_t NewObjectId() {
    const size_t at = _pos;
    const int32_t id = I32();
    // Classes, arrays and strings share this one id space. Keeping ids unique also means that the
    // later emplace calls into _metadata and _msg.objects always insert.
    if (!_ids.insert(id).second) FailAt(at, "object id " + std::to_string(id) + " used twice");
    return id;
  }

  // MemberTypeInfo's BinaryTypeEnum byte and its additional information.
  BinaryType BinaryTypeByte() {
    const size_t at = _pos;
    const uint8_t b = U8();
    if (b > 7) FailAt(at, "invalid binary type " + std::to_string(b));
    return static_cast<BinaryType>(b);
  }
  void AdditionalInfo(MemberType& type) {
    switch (type.binary) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        // An array's element type is not used for the slot later, but its byte must be consumed to
        // keep the cursor in step.
        type.primitive = PrimitiveTypeByte();
        break;
      case BinaryType::SystemClass:
        String();
        break;
      case BinaryType::Class: {
        String();
        const size_t at = _pos;
        // The name is dropped, yet the library must already have been declared.
        LibraryName(at, I32());
        break;
      }
      default:
        break;
    }
  }

  // Bounds the recursion from ClassRecord and ArrayRecord through RecordValue and back, so that
  // deeply nested input ends in an error before it can exhaust the stack. A depth equal to
  // maxDepth is still accepted.
  struct DepthGuard {
    explicit DepthGuard(Decoder& d) : d(d) {
      if (++d._depth > d._limits.maxDepth) {
        d.Fail("objects nested deeper than " + std::to_string(d._limits.maxDepth));
      }
    }
    ~DepthGuard() { --d._depth; }
    Decoder& d;
  };

  int32_t ClassRecord(uint8_t record) {
    DepthGuard guard(*this);
    const int32_t id = NewObjectId();
    const ClassMetadata* meta;
    if (record == ClassWithId) {
      const size_t at = _pos;
      const int32_t metadataId = I32();
      // Only records that carry their own declaration are entered in _metadata, so the id must be
      // that of such an object, not of another ClassWithId.
      auto it = _metadata.find(metadataId);
      if (it == _metadata.end()) {
        FailAt(at, "class metadata of object " + std::to_string(metadataId) + " is unknown");
      }
      meta = &it->second;
    } else {
      ClassMetadata m;
      m.name = String();
      // Each member needs at least one byte, the length prefix of its name.
      const int32_t count = Count("member count", 1);
      m.memberNames.reserve(count);
      for (int32_t i = 0; i < count; ++i) m.memberNames.push_back(String());
      m.memberTypes.resize(count);
      if (record == SystemClassWithMembersAndTypes || record == ClassWithMembersAndTypes) {
        Need(count);
        for (auto& t : m.memberTypes) t.binary = BinaryTypeByte();
        // A second loop is needed because the stream holds the type bytes of all members first and
        // their additional information after them.
        for (auto& t : m.memberTypes) AdditionalInfo(t);
      }
      if (record == ClassWithMembers || record == ClassWithMembersAndTypes) {
        const size_t at = _pos;
        m.library = LibraryName(at, I32());
      }
      // Entered before the members are read, so a nested object can already reuse this
      // declaration. `meta` stays valid while nested records add more, since std::map does not
      // move its elements.
      meta = &_metadata.emplace(id, std::move(m)).first->second;
    }
    ClassObject obj;
    obj.name = meta->name;
    obj.library = meta->library;
    obj.members.reserve(meta->memberNames.size());
    for (size_t i = 0; i < meta->memberNames.size(); ++i) {
      CountValues(1);
      const MemberType& t = meta->memberTypes[i];
      // Primitive members stand in the stream as bare values without a record type. Passing
      // nullptr refuses runs of nulls, which cannot be spread over named members.
      Value v = t.binary == BinaryType::Primitive ? Primitive(t.primitive)
                                                  : RecordValue(t.binary, nullptr);
      obj.members.push_back({meta->memberNames[i], std::move(v)});
    }
    _msg.objects.emplace(id, std::move(obj));
    return id;
  }

  int32_t StringRecord() {
    const int32_t id = NewObjectId();
    _msg.objects.emplace(id, StringObject{String()});
    return id;
  }

  int32_t ArrayRecord(uint8_t record) {
    DepthGuard guard(*this);
    const int32_t id = NewObjectId();
    ArrayObject arr;
    MemberType elem;
    if (record == BinaryArray) {
      const size_t at = _pos;
      const uint8_t kind = U8();  // BinaryArrayTypeEnumeration
      if (kind > 5) FailAt(at, "invalid array kind " + std::to_string(kind));
      const size_t rankAt = _pos;
      const int32_t rank = I32();
      // Kinds 0, 1 and 2 are single, jagged and rectangular; 3, 4 and 5 are the same with stored
      // lower bounds. Only the rectangular ones may have more than one dimension.
      const bool single = kind == 0 || kind == 1 || kind == 3 || kind == 4;
      if (rank < 1 || rank > 32 || (single && rank != 1)) {
        FailAt(rankAt, "invalid array rank " + std::to_string(rank));
      }
      // No minimum size is given, because a short run-of-nulls record can stand for many elements.
      // The limit on values bounds the product below.
      for (int32_t i = 0; i < rank; ++i) arr.lengths.push_back(Count("array length", 0));
      arr.lowerBounds.assign(rank, 0);
      if (kind >= 3) {
        for (auto& b : arr.lowerBounds) b = I32();
      }
      elem.binary = BinaryTypeByte();
      AdditionalInfo(elem);
    } else {
      arr.lengths.push_back(Count("array length", 0));
      arr.lowerBounds.push_back(0);
      if (record == ArraySinglePrimitive) {
        elem.binary = BinaryType::Primitive;
        elem.primitive = PrimitiveTypeByte();
      } else {
        elem.binary = record == ArraySingleString ? BinaryType::String : BinaryType::Object;
      }
    }
    uint64_t count = 1;
    for (int32_t n : arr.lengths) {
      // Lengths 3 and 4 give 12 elements; a zero length gives an empty array. Testing after each
      // factor stops the product before further dimensions can make it grow.
      count *= static_cast<uint64_t>(n);
      if (count > _limits.maxValues) {
        Fail("array of " + std::to_string(count) + " or more elements, more than the limit of " +
             std::to_string(_limits.maxValues));
      }
    }
    if (elem.binary == BinaryType::Primitive && count * MinSize(elem.primitive) > Remaining()) {
      Fail("array of " + std::to_string(count) + " elements exceeds the data left");
    }
    CountValues(count);
    // Other elements may come from null runs, so `count` can far exceed the bytes left; the
    // reservation is capped and the vector grows if needed.
    arr.elements.reserve(
        elem.binary == BinaryType::Primitive ? count : std::min<uint64_t>(count, Remaining()));
    // Counts elements, not records, as one record may add several. With length 5 and one string
    // read, a run of 4 nulls fills the array and a run of 5 is refused.
    while (arr.elements.size() < count) {
      if (elem.binary == BinaryType::Primitive) {
        arr.elements.push_back(Primitive(elem.primitive));
        continue;
      }
      const size_t at = _pos;
      uint32_t nulls = 0;
      Value v = RecordValue(elem.binary, &nulls);
      // Zero means one value was read, which may itself be a single ObjectNull; a run sets at
      // least 1.
      if (nulls == 0) {
        arr.elements.push_back(std::move(v));
      } else if (nulls > count - arr.elements.size()) {
        FailAt(at, "run of " + std::to_string(nulls) + " nulls overruns the array");
      } else {
        arr.elements.resize(arr.elements.size() + nulls, Null{});
      }
    }
    _msg.objects.emplace(id, std::move(arr));
    return id;
  }

  // A member or element that is stored as a record of its own. `nulls` is set to the
  // length of a run of nulls, which only arrays may hold.
  Value RecordValue(BinaryType slot, uint32_t* nulls) {
    // Loops only to step over library records, which may stand ahead of the value they serve.
    for (;;) {
      const size_t at = _pos;
      const uint8_t t = U8();
      const bool any = slot == BinaryType::Object;
      const bool wantsString = slot == BinaryType::String;
      const bool wantsClass = slot == BinaryType::Class || slot == BinaryType::SystemClass;
      const bool wantsArray = slot == BinaryType::ObjectArray || slot == BinaryType::StringArray ||
                              slot == BinaryType::PrimitiveArray;
      if (t == BinaryLibrary) {
        Library();
        continue;
      }
      if (t == ObjectNull) return Null{};
      if (t == MemberReference) {
        const int32_t id = I32();
        // Kept for the check at the end of Run(), as the target may not have been read yet.
        _references.emplace_back(id, at);
        return ObjectRef{id};
      }
      if (IsClassRecord(t) && (any || wantsClass)) return ObjectRef{ClassRecord(t)};
      if (t == BinaryObjectString && (any || wantsString)) return ObjectRef{StringRecord()};
      if (IsArrayRecord(t) && (any || wantsArray)) return ObjectRef{ArrayRecord(t)};
      if (t == MemberPrimitiveTyped && any) return Primitive(PrimitiveTypeByte());
      if ((t == ObjectNullMultiple256 || t == ObjectNullMultiple) && nulls) {
        const size_t countAt = _pos;
        const int64_t n = t == ObjectNullMultiple256 ? U8() : I32();
        // Zero must be refused here: ArrayRecord would take it for an ordinary value and add one
        // null.
        if (n < 1) FailAt(countAt, "invalid null count " + std::to_string(n));
        *nulls = static_cast<uint32_t>(n);
        return Null{};
      }
      FailAt(at, "unexpected record type " + std::to_string(t) + " for a member or element");
    }
  }

  std::span<const uint8_t> _in;
  NrbfReader::Limits _limits;
  size_t _pos = 0;
  size_t _values = 0;
  size_t _depth = 0;
  Message _msg;
  // Ids are claimed here as soon as a record starts, whereas _msg.objects receives a class or
  // array only once its contents are complete.
  std::set<int32_t> _ids;
  std::map<int32_t, ClassMetadata> _metadata;
  std::map<int32_t, std::string> _libraries;
  std::vector<std::pair<int32_t, size_t>> _references;  // id, offset of the reference
};

}  // namespace

Nrbf::Message NrbfReader::Read(std::span<const uint8_t> bytes) { return Read(bytes, Limits{}); }

// Each call gets a fresh Decoder, so ids, libraries and budgets do not carry over between
// messages.
Nrbf::Message NrbfReader::Read(std::span<const uint8_t> bytes, const Limits& limits) {
  return Decoder(bytes, limits).Run();
}
