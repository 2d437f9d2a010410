// The type registry's names: one name stands for one type.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/content/Asset.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/Registry.h"
#include "platform/scene/Behaviour.h"

namespace {

// These types are empty because only their identity matters: two components and one asset allow a
// name clash within a kind and across kinds.
class Speedometer : public Behaviour {};
class Odometer : public Behaviour {};
class TrackData : public Asset {};

// The message of what registering `second` under a name `first` holds throws.
template <class Second>
std::string RefusalAfter(Registry& r) {
  try {
    // Chosen at compile time, so only the registering call that fits the type is instantiated.
    if constexpr (std::is_base_of_v<Asset, Second>) {
      r.AssetType<Second>("Gauge");
    } else {
      r.Component<Second>("Gauge");
    }
  } catch (const std::logic_error& e) {
    return e.what();
  }
  // Empty text means nothing was refused, which fails both checks that use it.
  return "";
}

TEST(RegistryTest, ANameTakenByAnotherTypeIsRefusedNamingBothAndTheFirstStands) {
  Registry r;
  r.Component<Speedometer>("Gauge");
  EXPECT_EQ(RefusalAfter<Odometer>(r),
            "type name 'Gauge' is registered twice: for (anonymous namespace)::Speedometer and "
            "for (anonymous namespace)::Odometer");
  EXPECT_NE(RefusalAfter<TrackData>(r).find("for (anonymous namespace)::TrackData"),
            std::string::npos);
  // The refused types must leave no trace: the name still leads to the first type, and looking up
  // Odometer by type finds nothing.
  ASSERT_NE(r.Find("Gauge"), nullptr);
  EXPECT_EQ(r.Find("Gauge")->type, std::type_index(typeid(Speedometer)));
  EXPECT_FALSE(r.Find("Gauge")->isAsset);
  EXPECT_EQ(r.Find(typeid(Odometer)), nullptr);
}

TEST(RegistryTest, TheSameTypeAgainUnderItsNameIsDescribedAnew) {
  Registry r;
  r.Component<Speedometer>("Gauge");
  EXPECT_NO_THROW(r.Component<Speedometer>("Gauge"));
  // Lookup by name and by type must still reach the same entry after the second registration.
  EXPECT_EQ(r.Find("Gauge"), r.Find(typeid(Speedometer)));
}

}  // namespace
