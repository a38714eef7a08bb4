// A walk through the house with the real binary and a scripted timeline:
// out of the start room through its door, across the hall, up the stairs,
// and an item taken on the upper floor, with the player hidden from the
// hunter (the developer panel's switch) so that its rounds do not end the
// walk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "TempDir.h"

namespace {

using Json = nlohmann::json;

const Json& Object(const Json& snapshot, const std::string& path) {
  for (auto& o : snapshot["objects"])
    if (o["path"] == path) return o;
  throw std::runtime_error("no object " + path + " at " +
                           std::to_string(snapshot["time"].get<double>()));
}

const Json& Fields(const Json& object, const std::string& type) {
  for (auto& c : object["components"])
    if (c["type"] == type) return c["fields"];
  throw std::runtime_error("no " + type + " on " + object["path"].get<std::string>());
}

TEST(WalkHouse, FromTheStartRoomUpTheStairsToAnItemOnTheUpperFloor) {
  nocta::test::TempDir temp;
  std::string dump = temp / "walk.json";
  std::string cmd = std::string(NOCTA_BINARY) +
                    " --headless --debug --scene Stage1 --seed 5 --seconds 31 --input " +
                    NOCTA_TEST_DATA + "/walk_house.txt --dump " + dump +
                    " --dump-at 2.9,8,20,31 > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(dump);
  Json snaps = Json::parse(in)["snapshots"];
  ASSERT_EQ(snaps.size(), 4u);
  auto at = [](const Json& o) { return o["position"]; };

  // Before its door: the start room, which the door still closes.
  EXPECT_GT(at(Object(snaps[0], "/Player"))[0].get<double>(), 7);
  EXPECT_FALSE(Fields(Object(snaps[0], "/House/StartRoom/Door/Hinge/Leaf"), "MyDoor")["Opened"]);

  // Out through the opened door, in the hall.
  Json hall = at(Object(snaps[1], "/Player"));
  EXPECT_LT(hall[0].get<double>(), 6);
  EXPECT_NEAR(hall[1].get<double>(), 1.0, 0.05);
  EXPECT_TRUE(Fields(Object(snaps[1], "/House/StartRoom/Door/Hinge/Leaf"), "MyDoor")["Opened"]);

  // Halfway up the stairs: above the hall's floor, below the landing's.
  Json stairs = at(Object(snaps[2], "/Player"));
  EXPECT_GT(stairs[1].get<double>(), 1.5);
  EXPECT_LT(stairs[1].get<double>(), 4.3);

  // On the landing, 3.5 up, with the cup from the side table in the hand.
  Json up = at(Object(snaps[3], "/Player"));
  EXPECT_NEAR(up[1].get<double>(), 4.5, 0.05);
  EXPECT_TRUE(Fields(Object(snaps[3], "/Player"), "PlayerItems")["haveItem"]);
  EXPECT_NO_THROW(Object(snaps[3], "/Player/Camera/rhand/Cup"));
  EXPECT_EQ(Fields(Object(snaps[3], "/Player/PlayScreen/Carried/Name"), "Text")["text"],
            "欠けたコップ");
}

}  // namespace
