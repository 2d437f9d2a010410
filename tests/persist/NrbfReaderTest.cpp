/*
 * Checks that NrbfReader::Read turns a .NET binary serialization message into objects found by id,
 * and that malformed input ends in a DecodeError whose text names the problem. Input comes from
 * fixture files, often copied and damaged at a fixed offset, or from NrbfBytes, whose chained
 * calls spell out a record field by field. Rejections largely go through ErrorOf, which turns the
 * exception into text to search, while decoded messages are examined through RootClass or
 * Message::Find. Offsets such as 85 and 0x25D hold for the exact layout of savedata-default, so a
 * change to that file means working them out again.
 */
#include "platform/persist/NrbfReader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "persist/NrbfBytes.h"
#include "persist/ScratchFolder.h"

namespace {
using namespace Nrbf;

// Each name stands for a pair of files: the .bin message and a .json file with the values it must
// decode to.
const char* const kFixtures[] = {"savedata-default", "savedata-midgame", "savedata-out-of-range",
                                 "savedata-extremes", "savedata-other-library"};

std::vector<uint8_t> Fixture(const std::string& name) {
  // A file that cannot be opened reads as an empty vector, which the reader then reports as empty
  // input.
  return ReadBytes(FixturePath(name + ".bin"));
}

const ClassObject& RootClass(const Message& m) {
  // The result points into the message, so the message must outlive it. A temporary message is
  // fine within a single expression, as in KeepsTheLibraryName. A null root also ends in the
  // throw, since get_if passes null through.
  const auto* c = std::get_if<ClassObject>(m.Root());
  if (!c) throw std::runtime_error("root is not a class");
  return *c;
}

// The error a message raises, or "" when it decodes.
std::string ErrorOf(const std::vector<uint8_t>& bytes, const NrbfReader::Limits& limits = {}) {
  // Just DecodeError is caught. Anything else leaves this function and fails the calling test,
  // which RandomBytesNeverCrash relies on.
  try {
    NrbfReader::Read(bytes, limits);
    return "";
  } catch (const DecodeError& e) {
    return e.what();
  }
}

// A message whose root is one ArraySingleObject (id 1) of `length` elements; the
// caller appends the element records, then End().
NrbfBytes ObjectArray(int32_t length) {
  NrbfBytes b;
  // Record type 16, object id 1, then the element count. The id matches the root id that Header()
  // writes by default.
  b.Header().U8(16).I32(1).I32(length);
  return b;
}

TEST(NrbfReader, FixturesDecodeToTheirValues) {
  for (const char* name : kFixtures) {
    SCOPED_TRACE(name);
    const Message m = NrbfReader::Read(Fixture(name));
    EXPECT_EQ(m.rootId, 1);
    const ClassObject& c = RootClass(m);
    EXPECT_EQ(c.name, "SaveData");
    // The ordered variant keeps the keys in file order. The plain json type would sort them, and
    // the comparison by position below would pair the wrong members.
    const auto json =
        nlohmann::ordered_json::parse(ReadText(FixturePath(std::string(name) + ".json")));
    ASSERT_EQ(c.members.size(), json.size());
    size_t i = 0;
    for (const auto& [key, value] : json.items()) {
      const Member& member = c.members[i++];
      // The C# compiler names the field behind an auto-property this way, so the key MoneyCount
      // becomes <MoneyCount>k__BackingField.
      EXPECT_EQ(member.name, "<" + key + ">k__BackingField");
      // The type matters as well as the number: a boolean takes one byte in the message and an
      // Int32 four.
      if (value.is_boolean()) {
        EXPECT_EQ(member.value, Value(value.get<bool>())) << key;
      } else {
        EXPECT_EQ(member.value, Value(value.get<int32_t>())) << key;
      }
    }
  }
}

TEST(NrbfReader, KeepsTheLibraryName) {
  EXPECT_EQ(RootClass(NrbfReader::Read(Fixture("savedata-default"))).library,
            "pitlane, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  EXPECT_EQ(RootClass(NrbfReader::Read(Fixture("savedata-other-library"))).library,
            "GameCode, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
}

TEST(NrbfReader, EveryTruncationIsAnError) {
  for (const char* name : kFixtures) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> full = Fixture(name);
    // Runs from no bytes at all to all but the last one, so cuts fall inside each record and also
    // right before the end record.
    for (size_t n = 0; n < full.size(); ++n) {
      const std::vector<uint8_t> cut(full.begin(), full.begin() + n);
      EXPECT_NE(ErrorOf(cut), "") << "length " << n;
    }
  }
}

TEST(NrbfReader, TruncationReportsTheEndOfData) {
  const std::vector<uint8_t> full = Fixture("savedata-default");
  // Byte 600 lies among the member values, which start at 0x242 (578) after the names, type codes
  // and library id. The metadata is therefore complete and the failure comes from reading a value.
  const std::vector<uint8_t> cut(full.begin(), full.begin() + 600);
  EXPECT_NE(ErrorOf(cut).find("unexpected end of data"), std::string::npos) << ErrorOf(cut);
}

TEST(NrbfReader, BytesAfterTheEndRecordAreIgnored) {
  std::vector<uint8_t> bytes = Fixture("savedata-midgame");
  const Message plain = NrbfReader::Read(bytes);
  // The first added byte is no valid record type, so a reader that went on past the end record
  // would fail here.
  bytes.insert(bytes.end(), {0xFF, 0x00, 0x05, 0x42, 0x13});
  const Message padded = NrbfReader::Read(bytes);
  EXPECT_EQ(RootClass(padded).members.size(), 13u);
  for (size_t i = 0; i < 13; ++i) {
    EXPECT_EQ(RootClass(padded).members[i].value, RootClass(plain).members[i].value);
  }
  EXPECT_EQ(*RootClass(padded).Find("<MoneyCount>k__BackingField"), Value(int32_t{5234}));
}

TEST(NrbfReader, RandomBytesNeverCrash) {
  // The fixed seed makes a failing input come back on the next run.
  std::mt19937 rng(1234);
  int decoded = 0;
  for (int i = 0; i < 20000; ++i) {
    std::vector<uint8_t> bytes(rng() % 200);
    for (auto& b : bytes) b = static_cast<uint8_t>(rng());
    if (i % 2 == 0 && !bytes.empty()) bytes[0] = 0;  // get past the first check half the time
    if (ErrorOf(bytes).empty()) ++decoded;
  }
  // A weak bound on purpose of the loop: the real check is that no exception but DecodeError gets
  // out of ErrorOf. This one merely shows that the reader does not accept everything.
  EXPECT_LT(decoded, 20000);
}

TEST(NrbfReader, MutatedFixturesDecodeOrFailCleanly) {
  const std::vector<uint8_t> base = Fixture("savedata-midgame");
  std::mt19937 rng(99);
  // Starting from a valid message keeps most of the structure intact, so the damage reaches the
  // member counts, type codes and values that purely random bytes seldom get to.
  for (int i = 0; i < 20000; ++i) {
    std::vector<uint8_t> bytes = base;
    const int flips = 1 + static_cast<int>(rng() % 4);
    // A position may be drawn twice or receive the value it already had, so some rounds decode
    // normally. Both outcomes are accepted.
    for (int f = 0; f < flips; ++f) bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
    try {
      NrbfReader::Read(bytes);
    } catch (const DecodeError&) {
    }  // any other exception fails the test
  }
}

TEST(NrbfReader, WrongFirstRecordIsAnError) {
  std::vector<uint8_t> bytes = Fixture("savedata-default");
  // The message must open with record type 0, the header. Type 5 is a valid class record, but not
  // in first place.
  bytes[0] = 5;
  EXPECT_NE(ErrorOf(bytes).find("no header record"), std::string::npos);
}

TEST(NrbfReader, UnknownOrMisplacedRecordTypesAreErrors) {
  // The class record (offset 85) replaced by record types that cannot stand there.
  for (uint8_t type : {8, 9, 10, 13, 14, 18, 19, 20, 21, 22, 23, 200}) {
    std::vector<uint8_t> bytes = Fixture("savedata-default");
    // The header takes 17 bytes and the library record 1 + 4 + 1 + 62, which puts the class record
    // at 85.
    ASSERT_EQ(bytes[85], 5);
    bytes[85] = type;
    EXPECT_NE(ErrorOf(bytes), "") << int(type);
  }
}

TEST(NrbfReader, UnsupportedVersionIsAnError) {
  std::vector<uint8_t> bytes = Fixture("savedata-default");
  // The header is the type byte, root id and header id (1 + 4 + 4 bytes), then the major and minor
  // versions. Byte 9 is thus the low byte of the little-endian major version.
  bytes[9] = 2;  // major version
  EXPECT_NE(ErrorOf(bytes).find("unsupported format version 2.0"), std::string::npos);
}

TEST(NrbfReader, MissingEndRecordIsAnError) {
  std::vector<uint8_t> bytes = Fixture("savedata-default");
  // The end record is a single type byte, so dropping it leaves all the values readable and still
  // makes the message incomplete.
  bytes.pop_back();
  EXPECT_NE(ErrorOf(bytes).find("unexpected end of data"), std::string::npos);
}

TEST(NrbfReader, HugeLengthPrefixesAreErrorsNotAllocations) {
  // String length 2^31 - 1 for the library name.
  NrbfBytes s;
  // Lengths are stored seven bits a byte, lowest first, with the top bit meaning that more follow.
  // Four times 0xFF gives 28 one bits and 0x07 adds three more: 2^31 - 1, with two bytes of text
  // behind it.
  s.Header().U8(12).I32(2).U8s({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).U8s({'a', 'b'});
  EXPECT_NE(ErrorOf(s.bytes).find("exceeds the data left"), std::string::npos) << ErrorOf(s.bytes);
  // A length prefix of six bytes, or one past 2^31 - 1.
  NrbfBytes s6;
  s6.Header().U8(12).I32(2).U8s({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
  EXPECT_NE(ErrorOf(s6.bytes).find("string length out of range"), std::string::npos);
  NrbfBytes s5;
  // The four 0x80 bytes contribute zeros and 0x08 is shifted by 28, giving 2^31, one more than an
  // Int32 can hold.
  s5.Header().U8(12).I32(2).U8s({0x80, 0x80, 0x80, 0x80, 0x08});
  EXPECT_NE(ErrorOf(s5.bytes).find("string length out of range"), std::string::npos);
  // Member count 2^31 - 1.
  NrbfBytes m;
  // The count has to be refused before space is reserved for the names, as a single name follows.
  m.Header().Library(2, "L").U8(5).I32(1).Str("C").I32(INT32_MAX).Str("a");
  EXPECT_NE(ErrorOf(m.bytes).find("member count"), std::string::npos) << ErrorOf(m.bytes);
  // Negative member count.
  NrbfBytes neg;
  neg.Header().Library(2, "L").U8(5).I32(1).Str("C").I32(-1);
  EXPECT_NE(ErrorOf(neg.bytes).find("negative member count"), std::string::npos);
  // A primitive array of 2^31 - 1 Int64 elements.
  NrbfBytes a;
  // At eight bytes an element this asks for almost 16 GiB, and the size no longer fits 32 bits.
  a.Header().U8(15).I32(1).I32(INT32_MAX).U8(9).I32(0);
  EXPECT_NE(ErrorOf(a.bytes), "");
  // An object array of 2^31 - 1 elements, all nulls in one record.
  NrbfBytes n = ObjectArray(INT32_MAX);
  // Here the data left is no guide to the size: one five-byte record fills the whole array.
  // Limits::maxValues has to stop it.
  n.U8(14).I32(INT32_MAX).End();
  EXPECT_NE(ErrorOf(n.bytes).find("elements"), std::string::npos) << ErrorOf(n.bytes);
  // A rectangular array whose dimensions multiply past every limit.
  NrbfBytes r;
  // 65536 cubed is 2^48, whose low 32 bits are all zero. A product kept in 32 bits would pass for
  // an empty array, so the multiplication itself must be checked.
  r.Header().U8(7).I32(1).U8(2).I32(3).I32(65536).I32(65536).I32(65536).U8(0).U8(2).End();
  EXPECT_NE(ErrorOf(r.bytes), "");
}

TEST(NrbfReader, BooleanMustBeZeroOrOne) {
  std::vector<uint8_t> bytes = Fixture("savedata-default");
  ASSERT_EQ(bytes[0x25D], 1);  // IsFirstPlaySession
  bytes[0x25D] = 2;
  EXPECT_NE(ErrorOf(bytes).find("boolean byte 2"), std::string::npos) << ErrorOf(bytes);
}

TEST(NrbfReader, InvalidTypeCodesAreErrors) {
  std::vector<uint8_t> binaryType = Fixture("savedata-default");
  // The 13 binary type codes start here, one for each member, with 0 for a primitive. Code 7 is
  // the last one defined.
  ASSERT_EQ(binaryType[0x224], 0);
  binaryType[0x224] = 8;
  EXPECT_NE(ErrorOf(binaryType).find("invalid binary type 8"), std::string::npos);
  // Codes 1 to 16 without 4 are the readable primitives. 17 and 18 mean null and string in the
  // format, which have no primitive value to read, and 0 and 19 lie outside the range.
  for (uint8_t pt : {0, 4, 17, 18, 19}) {
    std::vector<uint8_t> bytes = Fixture("savedata-default");
    // The primitive type codes follow the 13 binary type codes: 0x224 + 13 = 0x231. Code 8 is
    // Int32.
    ASSERT_EQ(bytes[0x231], 8);
    bytes[0x231] = pt;
    EXPECT_NE(ErrorOf(bytes), "") << int(pt);
  }
}

TEST(NrbfReader, UnknownLibraryIsAnError) {
  std::vector<uint8_t> bytes = Fixture("savedata-default");
  // The library id comes after the type codes, at 0x231 + 13 = 0x23E, and must name a library
  // record already read.
  ASSERT_EQ(bytes[0x23E], 2);  // the class record's library id
  bytes[0x23E] = 3;
  EXPECT_NE(ErrorOf(bytes).find("unknown library id 3"), std::string::npos);
}

TEST(NrbfReader, InvalidUtf8IsAnError) {
  NrbfBytes b;
  // C0 80 spells U+0000 in two bytes where one is enough. UTF-8 allows just the shortest form.
  b.Header().U8(6).I32(1).U8(2).U8s({0xC0, 0x80}).End();  // overlong NUL
  EXPECT_NE(ErrorOf(b.bytes).find("UTF-8"), std::string::npos);
  NrbfBytes ok;
  // Covers sequences of one, two, three and four bytes, which must arrive unchanged.
  ok.Header().U8(6).I32(1).Str("h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x8F\x81").End();
  const Message m = NrbfReader::Read(ok.bytes);
  EXPECT_EQ(std::get<StringObject>(*m.Root()).value, "h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x8F\x81");
}

TEST(NrbfReader, RootMustBeInTheMessage) {
  NrbfBytes b;
  // The header names object 7 as the root, yet the message holds just object 1. This can be told
  // only once the whole message has been read.
  b.Header(7).U8(6).I32(1).Str("x").End();
  EXPECT_NE(ErrorOf(b.bytes).find("root object 7"), std::string::npos);
}

TEST(NrbfReader, DuplicateIdsAreErrors) {
  NrbfBytes objects;
  objects.Header().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").End();
  EXPECT_NE(ErrorOf(objects.bytes).find("object id 1 used twice"), std::string::npos);
  NrbfBytes libraries;
  // Libraries have ids of their own, so this clash is reported apart from the one between objects.
  libraries.Header().Library(2, "A").Library(2, "B").U8(6).I32(1).Str("a").End();
  EXPECT_NE(ErrorOf(libraries.bytes).find("library id 2 defined twice"), std::string::npos);
}

TEST(NrbfReader, ReferencesResolveForwardAndBackward) {
  // An object written in place becomes an ObjectRef in the element and is stored in the message
  // under its id. Elements 0 and 1 therefore compare equal, although one was a reference record
  // and the other the string itself.
  NrbfBytes b = ObjectArray(3);
  b.U8(9)
      .I32(5)  // forward reference to the string below
      .U8(6)
      .I32(5)
      .Str("five")  // inline string
      .U8(9)
      .I32(1)  // the array itself
      .End();
  const Message m = NrbfReader::Read(b.bytes);
  const auto& arr = std::get<ArrayObject>(*m.Root());
  ASSERT_EQ(arr.elements.size(), 3u);
  EXPECT_EQ(arr.elements[0], Value(ObjectRef{5}));
  EXPECT_EQ(arr.elements[1], Value(ObjectRef{5}));
  EXPECT_EQ(arr.elements[2], Value(ObjectRef{1}));
  EXPECT_EQ(std::get<StringObject>(*m.Find(5)).value, "five");
}

TEST(NrbfReader, DanglingReferenceIsAnError) {
  NrbfBytes b = ObjectArray(1);
  // References may point forward, so a missing target shows up after the end record, not where the
  // reference is read.
  b.U8(9).I32(42).End();
  EXPECT_NE(ErrorOf(b.bytes).find("object 42"), std::string::npos);
}

TEST(NrbfReader, NullRunsFillArrays) {
  NrbfBytes b = ObjectArray(300);
  // One null, a run of 200 with a byte count and a run of 98 with an Int32 count fill elements 0
  // to 298. The typed Int32 -7 takes the last place, 299.
  b.U8(10).U8(13).U8(200).U8(14).I32(98).U8(8).U8(8).I32(-7).End();
  const Message m = NrbfReader::Read(b.bytes);
  const auto& arr = std::get<ArrayObject>(*m.Root());
  ASSERT_EQ(arr.elements.size(), 300u);
  EXPECT_EQ(arr.elements[0], Value(Null{}));
  EXPECT_EQ(arr.elements[298], Value(Null{}));
  EXPECT_EQ(arr.elements[299], Value(int32_t{-7}));
}

TEST(NrbfReader, NullRunPastTheArrayEndIsAnError) {
  NrbfBytes b = ObjectArray(3);
  // Four nulls for three elements: the run must be checked against the places left before it is
  // stored.
  b.U8(13).U8(4).End();
  EXPECT_NE(ErrorOf(b.bytes).find("overruns"), std::string::npos);
  NrbfBytes zero = ObjectArray(3);
  // A run of zero would fill nothing, so it is refused rather than skipped.
  zero.U8(13).U8(0).End();
  EXPECT_NE(ErrorOf(zero.bytes).find("null count"), std::string::npos);
}

TEST(NrbfReader, NullRunsOutsideArraysAreErrors) {
  NrbfBytes b;
  // The member has type Object and accepts a single null (type 10). A run is refused even with a
  // count of one, because it could fill more than the one member being read.
  b.Header().Library(2, "L").U8(5).I32(1).Str("C").I32(1).Str("m").U8(2).I32(2).U8(13).U8(1).End();
  EXPECT_NE(ErrorOf(b.bytes).find("unexpected record type 13"), std::string::npos);
}

TEST(NrbfReader, DeepNestingIsBounded) {
  // 10000 arrays, each the only element of the one before: far more than the stack
  // would take if the reader recursed without a bound.
  NrbfBytes b;
  b.Header();
  for (int i = 0; i < 10000; ++i) b.U8(16).I32(i + 1).I32(1);
  EXPECT_NE(ErrorOf(b.bytes).find("nested deeper than 32"), std::string::npos);
  // Within the bound it decodes.
  NrbfBytes ok;
  ok.Header();
  // Exactly 32 levels, the deepest allowed. The null record below fills the innermost array and
  // thereby completes all the others.
  for (int i = 0; i < 32; ++i) ok.U8(16).I32(i + 1).I32(1);
  ok.U8(10).End();
  EXPECT_EQ(ErrorOf(ok.bytes), "");
}

TEST(NrbfReader, ValueCountIsBounded) {
  NrbfBytes b = ObjectArray(1000);
  b.U8(14).I32(1000).End();
  NrbfReader::Limits small;
  // The limit is inclusive: 1000 elements fail at 999 and pass at 1000.
  small.maxValues = 999;
  EXPECT_NE(ErrorOf(b.bytes, small).find("elements"), std::string::npos);
  small.maxValues = 1000;
  EXPECT_EQ(ErrorOf(b.bytes, small), "");
}

TEST(NrbfReader, ClassWithIdReusesEarlierMetadata) {
  // The library record stands between the array and its first element without counting as one. The
  // class then gives its names, types and library in full, while record type 1 carries its own id
  // (4), the id of the object whose metadata it borrows (3) and the bare values.
  NrbfBytes b = ObjectArray(2);
  b.Library(2, "Lib")
      .U8(5)
      .I32(3)
      .Str("Point")
      .I32(2)
      .Str("x")
      .Str("y")
      .U8s({0, 0})
      .U8s({8, 8})
      .I32(2)
      .I32(10)
      .I32(20)
      .U8(1)
      .I32(4)
      .I32(3)
      .I32(30)
      .I32(40)
      .End();
  const Message m = NrbfReader::Read(b.bytes);
  const auto& second = std::get<ClassObject>(*m.Find(4));
  EXPECT_EQ(second.name, "Point");
  EXPECT_EQ(second.library, "Lib");
  EXPECT_EQ(*second.Find("x"), Value(int32_t{30}));
  EXPECT_EQ(*second.Find("y"), Value(int32_t{40}));
  NrbfBytes unknown = ObjectArray(1);
  // No object 3 came before, so the number and types of the values that follow are unknown.
  unknown.U8(1).I32(4).I32(3).I32(30).I32(40).End();
  EXPECT_NE(ErrorOf(unknown.bytes).find("metadata of object 3"), std::string::npos);
}

TEST(NrbfReader, UntypedMembersAreRecords) {
  // ClassWithMembers: no type information, so each value is a record of its own.
  NrbfBytes b;
  // With no type codes, the library id follows the names directly. A primitive then needs record
  // type 8 and a type code before its bytes, while the string and the null are ordinary records.
  b.Header()
      .Library(2, "Lib")
      .U8(3)
      .I32(1)
      .Str("Bag")
      .I32(3)
      .Str("a")
      .Str("b")
      .Str("c")
      .I32(2)
      .U8(8)
      .U8(6)
      .U8s({0, 0, 0, 0, 0, 0, 0xF8, 0x3F})  // MemberPrimitiveTyped Double 1.5
      .U8(6)
      .I32(2)
      .Str("text")
      .U8(10)
      .End();
  const Message m = NrbfReader::Read(b.bytes);
  const auto& bag = std::get<ClassObject>(*m.Root());
  EXPECT_EQ(*bag.Find("a"), Value(1.5));
  EXPECT_EQ(*bag.Find("b"), Value(ObjectRef{2}));
  EXPECT_EQ(*bag.Find("c"), Value(Null{}));
}

TEST(NrbfReader, TypedMembersAcceptOnlyMatchingRecords) {
  // A String member holding a class record.
  NrbfBytes b;
  // Type code 1 declares the member a String, so the nested class is refused by its record type
  // although it is well formed.
  b.Header()
      .Library(2, "Lib")
      .U8(5)
      .I32(1)
      .Str("C")
      .I32(1)
      .Str("s")
      .U8(1)
      .I32(2)
      .U8(5)
      .I32(2)
      .Str("D")
      .I32(0)
      .I32(2)
      .End();
  EXPECT_NE(ErrorOf(b.bytes).find("unexpected record type 5"), std::string::npos);
  // An Object member holding a string is fine.
  NrbfBytes ok;
  ok.Header()
      .Library(2, "Lib")
      .U8(5)
      .I32(1)
      .Str("C")
      .I32(1)
      .Str("o")
      .U8(2)
      .I32(2)
      .U8(6)
      .I32(2)
      .Str("x")
      .End();
  EXPECT_EQ(ErrorOf(ok.bytes), "");
}

TEST(NrbfReader, AllPrimitiveTypesDecode) {
  NrbfBytes b;
  // Type 4 is a system class with type codes. It carries no library id, so the values follow the
  // codes at once and library stays empty.
  b.Header().U8(4).I32(1).Str("System.All").I32(15);
  for (const char* n : {"bo", "by", "ch", "de", "do", "i16", "i32", "i64", "sb", "si", "ts", "dt",
                        "u16", "u32", "u64"}) {
    b.Str(n);
  }
  for (int i = 0; i < 15; ++i) b.U8(0);
  // The order matches the names above. Code 4 is left out, as the format does not use it.
  b.U8s({1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  b.U8(1).U8(0xFE).U8s({0xE2, 0x82, 0xAC}).Str("1.25").U8s({0, 0, 0, 0, 0, 0, 0xF0, 0xBF});
  // I32(-3).I32(-1) is one Int64 with the low half first: 0xFFFFFFFFFFFFFFFD, which is -3.
  b.U8s({0xFE, 0xFF}).I32(-2).I32(-3).I32(-1).U8(0x80).U8s({0, 0, 0xC0, 0x3F});
  // The two halves of the DateTime join to 0x4000000000000014. The top two bits hold its kind and
  // the rest the ticks, here 20, and the reader keeps them together in one number.
  b.I32(10).I32(0).I32(20).I32(0x40000000);
  b.U8s({0xFF, 0xFF}).I32(-1).I32(-1).I32(-1).End();
  const Message m = NrbfReader::Read(b.bytes);
  const auto& c = std::get<ClassObject>(*m.Root());
  EXPECT_EQ(c.library, "");
  EXPECT_EQ(*c.Find("bo"), Value(true));
  EXPECT_EQ(*c.Find("by"), Value(uint8_t{0xFE}));
  EXPECT_EQ(*c.Find("ch"), Value(Char{U'\u20AC'}));
  EXPECT_EQ(*c.Find("de"), Value(Decimal{"1.25"}));
  EXPECT_EQ(*c.Find("do"), Value(-1.0));
  EXPECT_EQ(*c.Find("i16"), Value(int16_t{-2}));
  EXPECT_EQ(*c.Find("i32"), Value(int32_t{-2}));
  EXPECT_EQ(*c.Find("i64"), Value(int64_t{-3}));
  EXPECT_EQ(*c.Find("sb"), Value(int8_t{-128}));
  EXPECT_EQ(*c.Find("si"), Value(1.5f));
  EXPECT_EQ(*c.Find("ts"), Value(TimeSpan{10}));
  EXPECT_EQ(*c.Find("dt"), Value(DateTime{0x4000000000000014ull}));
  EXPECT_EQ(*c.Find("u16"), Value(uint16_t{0xFFFF}));
  EXPECT_EQ(*c.Find("u32"), Value(uint32_t{0xFFFFFFFF}));
  EXPECT_EQ(*c.Find("u64"), Value(uint64_t{0xFFFFFFFFFFFFFFFF}));
}

TEST(NrbfReader, ArraysOfEveryShapeDecode) {
  // The outer array lets one message hold three array records: primitive (15), string (17) and
  // general (7). The last has shape code 5, rectangular with lower bounds, so the bounds come
  // after the lengths. They do not alter the element count, which is 2 * 1 = 2.
  NrbfBytes b = ObjectArray(3);
  b.U8(15)
      .I32(2)
      .I32(3)
      .U8(7)
      .U8s({1, 0, 2, 0, 3, 0})  // Int16[3]
      .U8(17)
      .I32(3)
      .I32(2)
      .U8(6)
      .I32(4)
      .Str("s")
      .U8(10)  // string[2]
      .U8(7)
      .I32(5)
      .U8(5)
      .I32(2)
      .I32(2)
      .I32(1)
      .I32(10)
      .I32(20)
      .U8(0)
      .U8(8)  // int[2,1] from [10,20]
      .I32(7)
      .I32(8)
      .End();
  const Message m = NrbfReader::Read(b.bytes);
  const auto& shorts = std::get<ArrayObject>(*m.Find(2));
  EXPECT_EQ(shorts.elements, (std::vector<Value>{int16_t{1}, int16_t{2}, int16_t{3}}));
  const auto& strings = std::get<ArrayObject>(*m.Find(3));
  EXPECT_EQ(strings.elements, (std::vector<Value>{ObjectRef{4}, Null{}}));
  const auto& grid = std::get<ArrayObject>(*m.Find(5));
  EXPECT_EQ(grid.lengths, (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(grid.lowerBounds, (std::vector<int32_t>{10, 20}));
  EXPECT_EQ(grid.elements, (std::vector<Value>{int32_t{7}, int32_t{8}}));
}

TEST(NrbfReader, ErrorsCarryTheirOffset) {
  std::vector<uint8_t> bytes = Fixture("savedata-default");
  bytes[0x25D] = 7;
  try {
    NrbfReader::Read(bytes);
    FAIL();
  } catch (const DecodeError& e) {
    // The offset is that of the offending byte itself, not of the position after it. 0x25D is 605,
    // the number expected in the text.
    EXPECT_EQ(e.offset, 0x25Du);
    EXPECT_EQ(std::string(e.what()).rfind("at byte 605: ", 0), 0u) << e.what();
  }
}

TEST(NrbfReader, EmptyInputIsAnError) { EXPECT_NE(ErrorOf({}).find("empty"), std::string::npos); }

}  // namespace
