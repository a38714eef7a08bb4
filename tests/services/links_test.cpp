// What may leave the game: web addresses checked before the system opener
// sees them, release settings read and checked, and the desktop's answer
// to "is the network there" read from the kernel's routing tables.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/AssetsFolder.h"
#include "engine/core/Codec.h"
#include "engine/core/SystemOpener.h"
#include "engine/platform/SystemLinks.h"
#include "game/services/ReleaseSettings.h"
#include "tests/TempDir.h"

using namespace nocta;

// Feeds written-out inputs to the address check, the recording opener, the settings loader and the
// routing-table reader, and compares each answer with the one listed beside it. The address check
// stands alone first, then behind the opener, then as the rule for addresses in a settings file.
// The loader reports a refusal by throwing ContentError, so its cases judge the message as well as
// the refusal. The tests share no state and can run in any order.
TEST(WebAddress, OnlyHttpAndHttpsWithAHostAndPlainCharacters) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://nocta.example/store/android", true},
      {"http://nocta.example", true},
      {"HTTPS://Nocta.Example/a?b=c&d=%20#top", true},
      {"https://nocta.example:8443/x", true},
      {"", false},
      {"https://", false},
      {"https:///path", false},
      {"nocta.example/store", false},
      {"ftp://nocta.example/", false},
      {"xttps://nocta.example/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://nocta.example#Intent;end", false},
      {" https://nocta.example", false},
      {"https://nocta.example/a b", false},
      {"https://nocta.example/\"onload", false},
      {"https://nocta.example/$(reboot)", true},  // plain text to the opener, never a shell
      {"https://nocta.example/`x`", false},
      {"https://nocta.example/\n", false},
      {"https://user@evil.example/", false},
      {"https://:80/", false},
      {"https://nocta.example/\xe3\x83\x8e", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsWebAddress(c.url), c.ok) << c.url;
  // Each character here is acceptable, so only the length can refuse it: 22 characters of address
  // plus 3000 more.
  EXPECT_FALSE(IsWebAddress("https://nocta.example/" + std::string(3000, 'a')));
}

TEST(WebAddress, TheOpenerIsHandedCheckedAddressesOnly) {
  RecordingOpener opener;
  EXPECT_FALSE(opener.OpenUrl("file:///etc/passwd"));
  EXPECT_FALSE(opener.OpenUrl("javascript:alert(1)"));
  EXPECT_TRUE(opener.OpenUrl("https://nocta.example/store"));
  // One entry after three calls shows that a refused address is not recorded at all, besides
  // returning false.
  EXPECT_EQ(opener.opened, std::vector<std::string>{"https://nocta.example/store"});
  // The share link keeps its leading space; an unusable one is left out.
  opener.Share("text", " https://nocta.example/s");
  // A refused link does not cancel the share: the entry is still recorded, with an empty string in
  // place of the address.
  opener.Share("text", " javascript:alert(1)");
  // White space around the link is overlooked when it is judged but handed on unchanged, here at
  // both ends. IsWebAddress itself refuses a leading space.
  opener.Share("text", " https://nocta.example/s \n");
  ASSERT_EQ(opener.shared.size(), 3u);
  EXPECT_EQ(opener.shared[0].second, " https://nocta.example/s");
  EXPECT_EQ(opener.shared[1].second, "");
  EXPECT_EQ(opener.shared[2].second, " https://nocta.example/s \n");
}

TEST(ReleaseSettingsFile, DefaultsOverridesAndBrokenFiles) {
  test::TempDir dir;
  auto write = [&](const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before Load opens the path. Each call replaces the previous content.
    std::ofstream(dir.str() + "/release.json") << text;
    return dir.str() + "/release.json";
  };
  ReleaseSettings defaults;
  // A file that does not exist gives the defaults and does not throw.
  EXPECT_EQ(ReleaseSettings::Load(dir.str() + "/none.json").adUnitId, defaults.adUnitId);
  ReleaseSettings s = ReleaseSettings::Load(
      write(R"({"adUnitId": "unit-2", "androidStoreUrl": "https://store.example/p"})"));
  EXPECT_EQ(s.adUnitId, "unit-2");
  EXPECT_EQ(s.androidStoreUrl, "https://store.example/p");
  // A setting the file leaves out keeps its default, even when others are overridden.
  EXPECT_EQ(s.shareUrl, defaults.shareUrl);
  // One copy stays under 64 KiB (65536 bytes), so that case gets as far as the address check; two
  // copies make 120000 and meet the size limit instead.
  const std::string huge(60000, 'x');
  std::string many;
  // 10000 times three characters is 30000, also below the size limit, so the type of the value is
  // what gets refused.
  for (int i = 0; i < 10000; ++i) many += "1, ";
  struct Case {
    std::string text;
    const char* named;
  } broken[] = {
      {R"({"androidStoreUrl": "file:///etc/passwd"})", "androidStoreUrl"},
      {R"j({"shareUrl": " javascript:alert(1)"})j", "shareUrl"},
      // Only the shared link may lead with a space: an opened address would fail.
      {R"({"iosStoreUrl": " https://store.example/p"})", "iosStoreUrl"},
      {R"({"adUnitId": 7})", "adUnitId"},
      {R"({"adUnitID": "x"})", "adUnitID"},
      {R"({"adUnitId": )", "release.json"},
      {R"([1, 2])", "release.json"},
      // What is quoted is short and escaped, on one line, and the limit
      // is the real one, with the path said once.
      {R"({"ad\nUnit": "x"})", R"("ad\nUnit": unknown setting)"},
      {R"({"iosStoreUrl": "ftp://)" + huge + R"("})", "iosStoreUrl: not an http or https address"},
      {R"({"adUnitId": [)" + many + "1]}", "adUnitId: expected a text, got [1, 1, 1, 1, ...]"},
      {R"({"adUnitId": ")" + huge + huge + R"("})", "release.json: larger than 64 KiB"},
  };
  for (const Case& c : broken) {
    SCOPED_TRACE(c.text.substr(0, 40));
    try {
      ReleaseSettings::Load(write(c.text));
      // Reached only when Load returns, which means a broken file was taken as good.
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(c.named), std::string::npos) << what.substr(0, 300);
      EXPECT_EQ(what.find('\n'), std::string::npos) << what.substr(0, 300);
      // The message may contain the folder's path, whose length differs between machines, so the
      // bound is counted on top of it.
      EXPECT_LT(what.size(), dir.str().size() + 200) << what.substr(0, 300);
      // The second search starts one past the first hit, so it finds only a repeat. With no first
      // hit, npos + 1 wraps to 0 and the search again finds nothing.
      EXPECT_EQ(what.find("release.json", what.find("release.json") + 1), std::string::npos)
          << what.substr(0, 300);
    }
  }
}

TEST(ReleaseSettingsFile, TheShippedFileIsValid) {
  // Load throws on a setting it refuses, so merely returning is part of the check.
  ReleaseSettings s = ReleaseSettings::Load(ProcessAssets().dir + "/release.json");
  EXPECT_FALSE(s.adAppId.empty());
  EXPECT_FALSE(s.adUnitId.empty());
}

TEST(DefaultRoute, ReadFromTheKernelsRoutingTables) {
  // The IPv4 table opens with this line of column names; the IPv6 rows below have none, and the
  // ipv6 flag tells the reader which layout to expect.
  const std::string header =
      "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
  struct Case {
    const char* name;
    std::string table;
    bool ipv6;
    bool up;
  } cases[] = {
      {"default route up",
       header + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n" +
           "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n",
       false, true},
      {"local network only",
       header + "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n", false, false},
      {"default route down",
       header + "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n", false, false},
      {"empty", header, false, false},
      {"ipv6 default",
       "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
       "fe800000000000000000000000000001 00000400 00000001 00000000 00000003 wlan0\n",
       true, true},
      {"ipv6 loopback only",
       "00000000000000000000000000000001 80 00000000000000000000000000000000 00 "
       "00000000000000000000000000000000 00000000 00000002 00000000 80200001 lo\n"
       "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
       "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200 lo\n",
       true, false},
      {"garbage", "not a table\n\n", false, false},
  };
  // The eth0 default entry is the same in the up and down cases but for its flags, 0003 against
  // 0002, so the lowest bit decides. The loopback case also holds an all-zero destination, which
  // shows that this alone does not count as a route.
  for (const Case& c : cases) EXPECT_EQ(HasDefaultRoute(c.table, c.ipv6), c.up) << c.name;
}
