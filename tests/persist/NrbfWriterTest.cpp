/*
 * Checks the class messages NrbfWriter produces in two ways: against stored fixture bytes, and by
 * reading them back with NrbfReader and comparing names, libraries and members. The input is a
 * ClassObject, built from a fixture's JSON or filled in by hand, and no state passes between
 * tests. A few bytes are also asserted by offset, since a round trip alone would not notice a
 * mistake that writer and reader share.
 */
#include "platform/persist/NrbfWriter.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "persist/ScratchFolder.h"
#include "platform/persist/NrbfReader.h"

namespace {
using namespace Nrbf;

// The class a fixture holds, built from its JSON: the writer knows nothing of SaveData.
ClassObject FromJson(const std::string& fixture, const std::string& library) {
  ClassObject c;
  c.name = "SaveData";
  c.library = library;
  // ordered_json keeps the keys in file order. Plain json sorts them, which could put the members
  // in another order than the fixture's bytes have.
  const auto json = nlohmann::ordered_json::parse(ReadText(FixturePath(fixture + ".json")));
  for (const auto& [key, value] : json.items()) {
    // The boolean test is needed because get<int32_t> accepts a JSON true as 1, which would give
    // the member the wrong primitive type.
    c.members.push_back({"<" + key + ">k__BackingField", value.is_boolean()
                                                             ? Value(value.get<bool>())
                                                             : Value(value.get<int32_t>())});
  }
  return c;
}

// These names are compared as part of the message bytes, so any change to their text breaks the
// match with the fixtures.
const std::string kPitlane = "pitlane, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
const std::string kGameCode = "GameCode, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

TEST(NrbfWriter, ReproducesTheFixturesByteForByte) {
  for (const char* name :
       {"savedata-default", "savedata-midgame", "savedata-out-of-range", "savedata-extremes"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(NrbfWriter::WriteClass(FromJson(name, kPitlane)),
              ReadBytes(FixturePath(std::string(name) + ".bin")));
  }
  EXPECT_EQ(NrbfWriter::WriteClass(FromJson("savedata-other-library", kGameCode)),
            ReadBytes(FixturePath("savedata-other-library.bin")));
}

TEST(NrbfWriter, EveryPrimitiveTypeRoundTrips) {
  ClassObject c;
  c.name = "Everything";
  c.library = "Lib";
  // Mostly limits and large magnitudes, so that a lost sign or a narrowed width shows. The four
  // Chars take 1, 2, 3 and 4 bytes in UTF-8, and the DateTime sets both its highest and its lowest
  // bit.
  const std::vector<Value> values = {true,
                                     uint8_t{200},
                                     int8_t{-100},
                                     int16_t{-30000},
                                     uint16_t{60000},
                                     int32_t{INT32_MIN},
                                     uint32_t{4000000000u},
                                     int64_t{INT64_MIN},
                                     uint64_t{UINT64_MAX},
                                     3.25f,
                                     -1e300,
                                     Char{U'A'},
                                     Char{U'\u00E9'},
                                     Char{U'\u20AC'},
                                     Char{U'\U0001F3C1'},
                                     Decimal{"-79228162514264337593543950335"},
                                     TimeSpan{-5},
                                     DateTime{0x8000000000000001ull}};
  for (size_t i = 0; i < values.size(); ++i)
    c.members.push_back({std::string("m").append(std::to_string(i)), values[i]});
  const Message m = NrbfReader::Read(NrbfWriter::WriteClass(c));
  const auto& back = std::get<ClassObject>(*m.Root());
  EXPECT_EQ(back.name, "Everything");
  EXPECT_EQ(back.library, "Lib");
  ASSERT_EQ(back.members.size(), values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(back.members[i].name, c.members[i].name);
    EXPECT_EQ(back.members[i].value, values[i]) << i;
  }
}

TEST(NrbfWriter, ASystemClassHasNoLibraryRecord) {
  // The library stays empty, and that alone selects the system class record.
  ClassObject c;
  c.name = "System.Thing";
  c.members.push_back({"x", int32_t{1}});
  const std::vector<uint8_t> bytes = NrbfWriter::WriteClass(c);
  // The header takes 1 + 4 * 4 = 17 bytes, a record type and four int32 values, so index 17 is the
  // next record's type.
  EXPECT_EQ(bytes[17], 4);  // SystemClassWithMembersAndTypes right after the header
  const Message m = NrbfReader::Read(bytes);
  EXPECT_EQ(std::get<ClassObject>(*m.Root()).library, "");
}

TEST(NrbfWriter, LongNamesTakeALongerLengthPrefix) {
  ClassObject c;
  c.name = std::string(300, 'n');
  // Keep this name at one letter: the offsets below count on it, 17 + 7 + 5 = 29.
  c.library = "L";
  const std::vector<uint8_t> bytes = NrbfWriter::WriteClass(c);
  // Header (17), library record (1 + 4 + 2), class record type and id (5), then the name.
  EXPECT_EQ(bytes[29], 0xAC);  // 300 = 0b10_0101100
  // The low seven bits of 300 are 44, or 0xAC with the continuation bit; 300 >> 7 = 2 is left for
  // this byte.
  EXPECT_EQ(bytes[30], 0x02);
  EXPECT_EQ(std::get<ClassObject>(*NrbfReader::Read(bytes).Root()).name, c.name);
}

TEST(NrbfWriter, RejectsValuesThatAreNoPrimitives) {
  ClassObject c;
  c.name = "C";
  c.library = "L";
  c.members.push_back({"n", Null{}});
  EXPECT_THROW(NrbfWriter::WriteClass(c), std::invalid_argument);
  // The same member is overwritten each time, so every throw has just one possible cause.
  c.members[0].value = ObjectRef{3};
  EXPECT_THROW(NrbfWriter::WriteClass(c), std::invalid_argument);
  // 0xD800 is a surrogate, half of a UTF-16 pair and no character by itself, so UTF-8 has no
  // encoding for it.
  c.members[0].value = Char{0xD800};
  EXPECT_THROW(NrbfWriter::WriteClass(c), std::invalid_argument);
}

TEST(NrbfWriter, AClassWithoutMembersRoundTrips) {
  ClassObject c;
  c.name = "Empty";
  c.library = "L";
  const Message m = NrbfReader::Read(NrbfWriter::WriteClass(c));
  EXPECT_TRUE(std::get<ClassObject>(*m.Root()).members.empty());
}

}  // namespace
