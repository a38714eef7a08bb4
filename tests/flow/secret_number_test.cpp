#include "StageFixture.h"

using namespace nocta;
using test::StageFixture;

using SecretNumberTest = StageFixture;

// Over many seeded runs: digits stay in range, digit 4 is the sum, the code
// is always three characters and agrees with what the displays show.
TEST_F(SecretNumberTest, DigitsAndCodeOverManyRuns) {
  bool sawSumNine = false, sawSumZero = false, sawLeadingZero = false;
  for (uint64_t seed = 1; seed <= 400; ++seed) {
    Start(seed);
    Frames(1);
    const auto& d = gm().SECRET_NUM;
    ASSERT_GE(d[0], 0);
    ASSERT_LE(d[0], 9);
    ASSERT_GE(d[5], 0);
    ASSERT_LE(d[5], 9);
    for (int i = 1; i <= 3; ++i) {
      ASSERT_GE(d[i], 0);
      ASSERT_LE(d[i], 3);
    }
    ASSERT_EQ(d[4], d[1] + d[2] + d[3]);
    std::string code = gm().CheckSecretNum();
    ASSERT_EQ(code.size(), 3u);
    std::string shown;
    for (int i : {0, 4, 5}) shown += gm().secret_num_text[i]->text();
    ASSERT_EQ(code, shown);
    for (int i = 0; i < 6; ++i) ASSERT_EQ(gm().secret_num_text[i]->text(), std::to_string(d[i]));
    sawSumNine |= d[4] == 9;
    sawSumZero |= d[4] == 0;
    sawLeadingZero |= code[0] == '0';
  }
  EXPECT_TRUE(sawSumNine);
  EXPECT_TRUE(sawSumZero);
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
