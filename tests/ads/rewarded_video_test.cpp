// The advert service on its own: the seven events in the order they
// happen, each reaching its handlers only on the main thread's dispatch,
// whichever thread reported it.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/ads/RewardedVideo.h"
#include "tests/flow/ScriptedNetwork.h"

using namespace nocta;

namespace {
struct Recorder {
  std::vector<std::string> seen;
  explicit Recorder(RewardedVideo& v) {
    auto note = [this](const char* name) {
      return [this, name](RewardedVideo&, const AdEvent& e) {
        seen.push_back(e.reward.amount ? name + (" " + std::to_string(int(e.reward.amount)))
                                       : std::string(name));
      };
    };
    v.OnAdLoaded.Add(note("loaded"));
    v.OnAdFailedToLoad.Add(note("failed"));
    v.OnAdOpening.Add(note("opening"));
    v.OnAdStarted.Add(note("started"));
    v.OnAdRewarded.Add(note("rewarded"));
    v.OnAdClosed.Add(note("closed"));
    v.OnAdLeavingApplication.Add(note("left"));
  }
  std::vector<std::string> Take() { return std::exchange(seen, {}); }
};
using Seen = std::vector<std::string>;
}  // namespace

TEST(RewardedVideoService, EventsInOrderAndOnlyOnDispatch) {
  test::ScriptedNetwork network;
  RewardedVideo& v = network.video;
  Recorder r(v);
  v.LoadAd(AdRequest::Default(), "unit");
  v.DispatchEvents();
  EXPECT_EQ(r.Take(), Seen{"failed"}) << "not initialised";

  v.Initialize("app");
  v.Show();  // nothing loaded: nothing shown
  EXPECT_FALSE(v.isShowing());
  v.LoadAd(AdRequest::Default(), "unit");
  EXPECT_TRUE(v.IsLoaded());
  EXPECT_TRUE(r.Take().empty()) << "handlers wait for the dispatch";
  v.DispatchEvents();
  EXPECT_EQ(r.Take(), Seen{"loaded"});

  v.Show();
  EXPECT_FALSE(v.IsLoaded()) << "a shown video is used up";
  v.Show();  // already on screen
  std::thread service([&] {
    v.GrantReward();
    v.GrantReward();  // once per showing
    v.LeaveApplication();
    v.CloseVideo();
    v.CloseVideo();
    v.GrantReward();  // after the close: nothing
  });
  service.join();
  v.DispatchEvents();
  EXPECT_EQ(r.Take(), (Seen{"opening", "started", "rewarded 3", "left", "closed"}));
  EXPECT_FALSE(v.isShowing());

  network.SetOnline(false);
  v.LoadAd(AdRequest::Default(), "unit");
  network.SetOnline(true);
  v.LoadAd(AdRequest::Default(), "");  // a release without an ad unit
  v.failLoads = true;
  v.LoadAd(AdRequest::Default(), "unit");
  v.DispatchEvents();
  EXPECT_EQ(r.Take(), (Seen{"failed", "failed", "failed"}));
  EXPECT_FALSE(v.IsLoaded());
  EXPECT_EQ(v.loads(), 5);
}

// A handler that loads again does not run that load's event in the same
// dispatch.
TEST(RewardedVideoService, AHandlersOwnEventsWaitForTheNextDispatch) {
  test::ScriptedNetwork network;
  RewardedVideo& v = network.video;
  v.Initialize("app");
  int failures = 0;
  v.OnAdFailedToLoad.Add([&](RewardedVideo& sender, const AdEvent&) {
    ++failures;
    sender.LoadAd(AdRequest::Default(), "unit");
  });
  v.failLoads = true;
  v.LoadAd(AdRequest::Default(), "unit");
  v.DispatchEvents();
  EXPECT_EQ(failures, 1);
  v.DispatchEvents();
  EXPECT_EQ(failures, 2);
}
