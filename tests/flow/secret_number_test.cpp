#include <array>
#include <set>
#include <utility>

#include "StageFixture.h"
#include "engine/ui/Text.h"

using namespace nocta;
using test::StageFixture;

using SecretNumberTest = StageFixture;

// A game master alone with its six digit displays, for drawing many runs
// without loading the house each time.
struct LoneGameMaster {
  std::unique_ptr<Engine> engine;
  GameMaster* gm = nullptr;
  explicit LoneGameMaster(uint64_t seed) {
    EngineOptions o;
    o.seed = seed;
    o.seeded = true;
    engine = std::make_unique<Engine>(o);
    RegisterGameTypes();
    Object* root = engine->world().CreateObject("GameMaster");
    gm = &root->AddComponent<GameMaster>();
    for (int i = 0; i < 6; ++i)
      gm->secret_num_text.push_back(
          &engine->world().CreateObject("Digit" + std::to_string(i), root)->AddComponent<Text>());
    engine->Frame(1.0f / 60);  // the run starts: the number is drawn
  }
};

// The house shows the drawn digits on its displays and the safe takes the
// code they spell.
TEST_F(SecretNumberTest, HouseDisplaysShowTheDrawnDigits) {
  for (uint64_t seed : {1, 2, 3}) {
    Start(seed);
    Frames(1);
    const auto& d = gm().SECRET_NUM;
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(gm().secret_num_text[i]->text(), std::to_string(d[i])) << "digit " << i;
    std::string shown;
    for (int i : {0, 4, 5}) shown += gm().secret_num_text[i]->text();
    EXPECT_EQ(gm().CheckSecretNum(), shown);
  }
}

// Over many seeded runs: digits stay in range, digit 4 is the sum, the code
// is always three characters and agrees with what the displays show. Each
// drawn digit takes every value of its range, and the draws are
// independent: digits 0 and 5 meet in nearly every pairing, digits 1 to 3
// in every one.
TEST(SecretNumber, DigitsAndCodeOverManyRuns) {
  constexpr int kRuns = 400;
  std::array<std::set<int>, 6> values;
  std::set<std::pair<int, int>> outerPairs;
  std::set<std::array<int, 3>> innerTriples;
  bool sawLeadingZero = false;
  for (uint64_t seed = 1; seed <= kRuns; ++seed) {
    LoneGameMaster run(seed);
    GameMaster& gm = *run.gm;
    const auto& d = gm.SECRET_NUM;
    ASSERT_EQ(d[4], d[1] + d[2] + d[3]);
    std::string code = gm.CheckSecretNum();
    ASSERT_EQ(code.size(), 3u);
    std::string shown;
    for (int i : {0, 4, 5}) shown += gm.secret_num_text[i]->text();
    ASSERT_EQ(code, shown);
    for (int i = 0; i < 6; ++i) {
      ASSERT_EQ(gm.secret_num_text[i]->text(), std::to_string(d[i]));
      values[i].insert(d[i]);
    }
    outerPairs.insert({d[0], d[5]});
    innerTriples.insert({d[1], d[2], d[3]});
    sawLeadingZero |= code[0] == '0';
  }
  const std::set<int> decimal{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, small{0, 1, 2, 3};
  EXPECT_EQ(values[0], decimal);
  EXPECT_EQ(values[1], small);
  EXPECT_EQ(values[2], small);
  EXPECT_EQ(values[3], small);
  EXPECT_EQ(values[4], decimal);  // 0 (0+0+0) up to 9 (3+3+3)
  EXPECT_EQ(values[5], decimal);
  // 400 independent draws miss about 2 of the 100 pairings; a digit 5 tied
  // to digit 0 would show 10 of them.
  EXPECT_GT(outerPairs.size(), 90u);
  EXPECT_EQ(innerTriples.size(), 64u);
  EXPECT_TRUE(sawLeadingZero);
}

TEST_F(SecretNumberTest, KeptAcrossResumeRedrawnByTheNextRun) {
  Frames(1);
  std::string first = gm().CheckSecretNum();
  gm().DispFinCanvas();
  Seconds(1.1);
  gm().Continue();
  Frames(3);
  EXPECT_EQ(gm().CheckSecretNum(), first);
  // A new run in the same application draws again from the same generator.
  std::vector<std::string> codes{first};
  for (int run = 0; run < 5; ++run) {
    engine->scenes().LoadNow("Stage1");
    Frames(1);
    codes.push_back(gm().CheckSecretNum());
  }
  std::sort(codes.begin(), codes.end());
  EXPECT_GT(std::unique(codes.begin(), codes.end()) - codes.begin(), 1);
}
