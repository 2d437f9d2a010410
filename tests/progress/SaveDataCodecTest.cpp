/*
 * Checks the translation between a SaveData record and the bytes of the save file, in both
 * directions. Good input comes from fixture files whose .json twin lists the expected members; bad
 * input is built by taking the default members, altering one thing and writing the result with
 * NrbfWriter, which skips the codec's own checks. Decode has three outcomes that the tests keep
 * apart: a record, an empty optional when the root class is a different one, and an exception when
 * the bytes or members are wrong. FromMembers, which takes plain member names, reports bad input
 * with std::invalid_argument instead.
 */
#include "progress/SaveDataCodec.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "persist/ScratchFolder.h"
#include "platform/persist/NrbfWriter.h"

namespace {

// The record a fixture's JSON lists.
SaveData FromJsonFile(const std::string& fixture) {
  // The JSON type picks the member type: true and false become bool, and anything else is read as
  // int32_t. FromMembers then rejects a name or type that does not belong, so a mistyped fixture
  // fails loudly.
  std::vector<SaveMember> members;
  const auto json = nlohmann::ordered_json::parse(ReadText(FixturePath(fixture + ".json")));
  for (const auto& [key, value] : json.items()) {
    if (value.is_boolean()) {
      members.push_back({key, value.get<bool>()});
    } else {
      members.push_back({key, value.get<int32_t>()});
    }
  }
  return SaveDataCodec::FromMembers(members);
}

// Takes the fixture name without its extension, as FromJsonFile does, so one name selects both
// halves of a pair.
std::vector<uint8_t> Fixture(const std::string& name) {
  return ReadBytes(FixturePath(name + ".bin"));
}

// A SaveData class record whose members the test chooses.
std::vector<uint8_t> SaveDataWith(std::vector<Nrbf::Member> members,
                                  const std::string& name = "SaveData") {
  // The class and library names are those the codec expects unless a test passes another name, so
  // a failure to decode comes from the members alone.
  Nrbf::ClassObject c;
  c.name = name;
  c.library = SaveDataCodec::LibraryName;
  c.members = std::move(members);
  return NrbfWriter::WriteClass(c);
}

// The members of a new save under the names they carry in the file, for example
// <MoneyCount>k__BackingField. Tests alter them by position: 0 is CarDurabilityLevel, 5 is
// MoneyCount and 12 is LastRaceTrackSceneIndex.
std::vector<Nrbf::Member> DefaultMembers() {
  std::vector<Nrbf::Member> out;
  for (const SaveMember& m : SaveDataCodec::Members(SaveData())) {
    // The visit keeps each value's type, so a bool stays a Boolean and an int32_t an Int32 in the
    // written record.
    out.push_back({SaveDataCodec::FieldName(m.name),
                   std::visit([](auto v) { return Nrbf::Value(v); }, m.value)});
  }
  return out;
}

// Returns the message of the ContentError, or an empty string when decoding succeeds. A search for
// a message in the empty string finds nothing, so an error that fails to appear fails the test.
// Exceptions of other types pass through.
std::string DecodeError(const std::vector<uint8_t>& bytes) {
  try {
    SaveDataCodec::Decode(bytes);
    return "";
  } catch (const ContentError& e) {
    return e.what();
  }
}

TEST(SaveData, DefaultsOfANewSave) {
  const SaveData d;
  EXPECT_EQ(d.CarDurabilityLevel(), 1);
  EXPECT_EQ(d.TireDurabilityLevel(), 1);
  EXPECT_EQ(d.GasTankCapacityLevel(), 1);
  EXPECT_EQ(d.PitstopSpeedLevel(), 1);
  EXPECT_EQ(d.CarSkinIndex(), 0);
  EXPECT_EQ(d.MoneyCount(), 0);
  EXPECT_FALSE(d.HasFixedTires());
  EXPECT_FALSE(d.HasFoughtFire());
  EXPECT_FALSE(d.HasRefueledGas());
  EXPECT_TRUE(d.IsFirstPlaySession());
  EXPECT_EQ(d.FinishedRaceCount(), 0);
  EXPECT_FALSE(d.HasBoughtUpgrades());
  EXPECT_EQ(d.LastRaceTrackSceneIndex(), 1);
}

TEST(SaveData, ConstructorTakesTheMembersInFileOrder) {
  // The integers equal their place in the argument list, so 6 is the sixth and 13 the last, and
  // the neighbouring booleans alternate. Swapping two adjacent arguments of the same type would
  // show.
  SaveData d(1, 2, 3, 4, 5, 6, true, false, true, false, 11, true, 13);
  EXPECT_EQ(d.CarDurabilityLevel(), 1);
  EXPECT_EQ(d.TireDurabilityLevel(), 2);
  EXPECT_EQ(d.GasTankCapacityLevel(), 3);
  EXPECT_EQ(d.PitstopSpeedLevel(), 4);
  EXPECT_EQ(d.CarSkinIndex(), 5);
  EXPECT_EQ(d.MoneyCount(), 6);
  EXPECT_TRUE(d.HasFixedTires());
  EXPECT_FALSE(d.HasFoughtFire());
  EXPECT_TRUE(d.HasRefueledGas());
  EXPECT_FALSE(d.IsFirstPlaySession());
  EXPECT_EQ(d.FinishedRaceCount(), 11);
  EXPECT_TRUE(d.HasBoughtUpgrades());
  EXPECT_EQ(d.LastRaceTrackSceneIndex(), 13);
  d.SetFinishedRaceCount(12);
  d.SetHasBoughtUpgrades(false);
  EXPECT_EQ(d.FinishedRaceCount(), 12);
  EXPECT_FALSE(d.HasBoughtUpgrades());
}

TEST(SaveDataCodec, FixturesDecodeToTheirJson) {
  for (const char* name : {"savedata-default", "savedata-midgame", "savedata-out-of-range",
                           "savedata-extremes", "savedata-other-library"}) {
    SCOPED_TRACE(name);
    const std::optional<SaveData> d = SaveDataCodec::Decode(Fixture(name));
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(*d, FromJsonFile(name));
  }
  // These two are also compared with a fresh SaveData, so the check does not rest on the .json
  // files alone. The second shows that a differing library name does not stop a record from being
  // read.
  EXPECT_EQ(*SaveDataCodec::Decode(Fixture("savedata-default")), SaveData());
  EXPECT_EQ(*SaveDataCodec::Decode(Fixture("savedata-other-library")), SaveData());
  // Decoding does no range check; a negative index arrives as it was stored.
  EXPECT_EQ(SaveDataCodec::Decode(Fixture("savedata-out-of-range"))->CarSkinIndex(), -1);
}

TEST(SaveDataCodec, EncodeReproducesTheFixturesByteForByte) {
  // savedata-other-library is left out because it decodes to the same record as savedata-default,
  // and one record encodes to only one sequence of bytes.
  for (const char* name :
       {"savedata-default", "savedata-midgame", "savedata-out-of-range", "savedata-extremes"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(SaveDataCodec::Encode(FromJsonFile(name)), Fixture(name));
  }
}

TEST(SaveDataCodec, EveryFileIs616Bytes) {
  // The values have a fixed width: eight Int32 of 4 bytes and five Booleans of 1 byte make 37
  // bytes, whatever they hold. The second record uses the Int32 extremes to show that the size
  // does not move.
  EXPECT_EQ(SaveDataCodec::Encode(SaveData()).size(), 616u);
  EXPECT_EQ(SaveDataCodec::Encode(SaveData(INT32_MIN, INT32_MAX, -1, 0, 99, 999999, true, true,
                                           true, true, INT32_MAX, true, INT32_MIN))
                .size(),
            616u);
}

TEST(SaveDataCodec, RoundTrips) {
  const SaveData d(4, 3, 2, 1, -7, 42, true, false, true, false, 9, true, 2);
  EXPECT_EQ(SaveDataCodec::Decode(SaveDataCodec::Encode(d)), d);
}

TEST(SaveDataCodec, AnotherRootClassHoldsNoRecord) {
  // A different root class is not an error but an empty result. The name must match in full, so a
  // namespace in front of SaveData is enough to make it another class.
  EXPECT_FALSE(SaveDataCodec::Decode(SaveDataWith(DefaultMembers(), "OtherData")).has_value());
  EXPECT_FALSE(SaveDataCodec::Decode(SaveDataWith(DefaultMembers(), "Game.SaveData")).has_value());
}

TEST(SaveDataCodec, MembersMayStandInAnyOrder) {
  std::vector<Nrbf::Member> members = DefaultMembers();
  std::reverse(members.begin(), members.end());
  // After the reversal the last member stands first. The value 3 differs from the default 1, so it
  // only comes back if members are matched by name and not by position.
  members[0].value = int32_t{3};  // LastRaceTrackSceneIndex
  EXPECT_EQ(SaveDataCodec::Decode(SaveDataWith(members))->LastRaceTrackSceneIndex(), 3);
}

TEST(SaveDataCodec, AMissingMemberIsAnError) {
  std::vector<Nrbf::Member> members = DefaultMembers();
  // Position 5 is MoneyCount. A file must hold every member; defaults fill gaps only in
  // FromMembers.
  members.erase(members.begin() + 5);
  EXPECT_NE(DecodeError(SaveDataWith(members)).find("lacks member <MoneyCount>k__BackingField"),
            std::string::npos)
      << DecodeError(SaveDataWith(members));
}

TEST(SaveDataCodec, AnUnknownOrRepeatedMemberIsAnError) {
  std::vector<Nrbf::Member> extra = DefaultMembers();
  extra.push_back({"<Cheat>k__BackingField", int32_t{1}});
  EXPECT_NE(DecodeError(SaveDataWith(extra)).find("unknown member <Cheat>"), std::string::npos);
  std::vector<Nrbf::Member> plainName = DefaultMembers();
  // The bare property name is refused too: in the file a member must carry its backing field name.
  plainName[0].name = "CarDurabilityLevel";
  EXPECT_NE(DecodeError(SaveDataWith(plainName)).find("unknown member CarDurabilityLevel"),
            std::string::npos);
  std::vector<Nrbf::Member> twice = DefaultMembers();
  // The renaming also leaves TireDurabilityLevel missing, yet the error must speak of the repeated
  // name.
  twice[1].name = twice[0].name;
  EXPECT_NE(DecodeError(SaveDataWith(twice)).find("twice"), std::string::npos);
}

TEST(SaveDataCodec, AMemberOfAnotherTypeIsAnError) {
  std::vector<Nrbf::Member> boolForInt = DefaultMembers();
  boolForInt[5].value = true;  // MoneyCount
  EXPECT_NE(DecodeError(SaveDataWith(boolForInt)).find("MoneyCount is Boolean, not Int32"),
            std::string::npos)
      << DecodeError(SaveDataWith(boolForInt));
  std::vector<Nrbf::Member> wide = DefaultMembers();
  // The value 5 would fit an Int32, but the stored type decides, so a wider integer is refused
  // whatever it holds.
  wide[5].value = int64_t{5};
  EXPECT_NE(DecodeError(SaveDataWith(wide)).find("is Int64, neither Int32 nor Boolean"),
            std::string::npos);
}

TEST(SaveDataCodec, BrokenBytesAreDecodeErrors) {
  std::vector<uint8_t> bytes = Fixture("savedata-default");
  // Keeps 300 of the 616 bytes, so the record breaks off before its end.
  bytes.resize(300);
  EXPECT_THROW(SaveDataCodec::Decode(bytes), Nrbf::DecodeError);
}

TEST(SaveDataCodec, FromMembersChecksNamesAndTypes) {
  // An empty list is valid and gives a new save. The three throwing cases are an unknown name, a
  // Boolean for an Int32 and an Int32 for a Boolean; 1 is not taken for true.
  EXPECT_EQ(SaveDataCodec::FromMembers({}), SaveData());
  EXPECT_EQ(SaveDataCodec::FromMembers({{"MoneyCount", int32_t{5}}}).MoneyCount(), 5);
  EXPECT_THROW(SaveDataCodec::FromMembers({{"Money", int32_t{5}}}), std::invalid_argument);
  EXPECT_THROW(SaveDataCodec::FromMembers({{"MoneyCount", true}}), std::invalid_argument);
  EXPECT_THROW(SaveDataCodec::FromMembers({{"HasFixedTires", int32_t{1}}}), std::invalid_argument);
}

TEST(SaveDataCodec, MembersListsTheThirteenInFileOrder) {
  const std::vector<SaveMember> m = SaveDataCodec::Members(SaveData());
  const std::vector<std::string> names = {
      "CarDurabilityLevel",     "TireDurabilityLevel", "GasTankCapacityLevel", "PitstopSpeedLevel",
      "CarSkinIndex",           "MoneyCount",          "HasFixedTires",        "HasFoughtFire",
      "HasRefueledGas",         "IsFirstPlaySession",  "FinishedRaceCount",    "HasBoughtUpgrades",
      "LastRaceTrackSceneIndex"};
  ASSERT_EQ(m.size(), names.size());
  // The order matters as well as the names, because the constructor and the text printed by show
  // follow it.
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(m[i].name, names[i]);
}

}  // namespace
