// The machine's services and the player's state belong to one engine: what a
// run (or a test) changes or provides is gone with its engine, and the
// engine's own advert video asks whichever network its engine was given.
#include <gtest/gtest.h>

#include "engine/Engine.h"

using namespace nocta;

namespace {
void Offline(Services& s) {
  static_cast<ScriptedReachability&>(s.Get<Reachability>()).state =
      NetworkReachability::NotReachable;
}
}  // namespace

TEST(EngineServices, NothingOneEngineChangesReachesTheNext) {
  {
    Engine first;
    Services& s = first.world().services();
    first.settings().captions = true;
    first.dataFolder().Set("/tmp/nocta-first");
    first.texts().SetSystemLanguage("ko_KR");
    Offline(s);
    s.Get<SystemOpener>().OpenUrl("https://first.example/");
    s.Get<RewardedVideo>().Initialize("first");
  }
  Engine next;
  Services& s = next.world().services();
  EXPECT_FALSE(next.settings().captions);
  EXPECT_TRUE(next.dataFolder().empty());
  EXPECT_EQ(next.texts().systemLanguage(), "ja");
  EXPECT_TRUE(s.Get<Reachability>().Reachable());
  EXPECT_TRUE(static_cast<RecordingOpener&>(s.Get<SystemOpener>()).opened.empty());
  EXPECT_FALSE(s.Get<RewardedVideo>().initialized());
}

TEST(EngineServices, TheVideoAsksTheNetworkProvidedInItsPlace) {
  Engine engine;
  Services& s = engine.world().services();
  ScriptedReachability machine;
  s.Provide<Reachability>(&machine);
  RewardedVideo& video = s.Get<RewardedVideo>();
  video.Initialize("app");
  std::vector<std::string> failures;
  video.OnAdFailedToLoad.Add(
      [&](RewardedVideo&, const AdEvent& e) { failures.push_back(e.message); });
  // The engine's own stand-in stays online all along.
  machine.state = NetworkReachability::NotReachable;
  video.LoadAd(AdRequest::Default(), "unit");
  machine.state = NetworkReachability::ReachableViaCarrierDataNetwork;
  video.LoadAd(AdRequest::Default(), "unit");
  video.DispatchEvents();
  EXPECT_EQ(failures, std::vector<std::string>{"network unreachable"});
  EXPECT_TRUE(video.IsLoaded());
}
