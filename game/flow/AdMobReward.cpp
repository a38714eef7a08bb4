#include "game/flow/AdMobReward.h"

#include "engine/core/Log.h"
#include "engine/core/Reachability.h"
#include "engine/core/World.h"
#include "game/flow/GameMaster.h"
#include "game/services/ReleaseSettings.h"

namespace nocta {

void AdMobReward::Describe(TypeBuilder<AdMobReward>& t) {
  t.field("appId", &AdMobReward::appId)
      .field("adUnitId", &AdMobReward::adUnitId)
      .field("rewardOK", &AdMobReward::rewardOK)
      .op("TapShowReward", &AdMobReward::TapShowReward)
      .op("AdsLoaded", &AdMobReward::AdsLoaded)
      .op("RequestRewardBasedVideo", &AdMobReward::RequestRewardBasedVideo)
      .op("_waitConnectReward", &AdMobReward::_waitConnectReward);
}

void AdMobReward::Created() {
  if (instance_) {
    object().world().Destroy(&object());
    return;
  }
  instance_ = this;
  object().world().MarkPersistent(&object());
}

void AdMobReward::Started() {
  // A copy on its way out would load again over the first copy's video.
  if (duplicate()) return;
  service<RewardedVideo>().Initialize(ReleaseSettings::Of(ServicesOf(*this)).adAppId);
  RequestRewardBasedVideo();
}

void AdMobReward::RequestRewardBasedVideo() {
  adUnitId = ReleaseSettings::Of(ServicesOf(*this)).adUnitId;
  rewardBasedVideo = &service<RewardedVideo>();
  adRequest = AdRequest::Default();
  if (!rewardBasedEventHandlersSet || handlersOn_ != rewardBasedVideo->serial()) {
    using Handler = void (AdMobReward::*)(RewardedVideo&, const AdEvent&);
    auto via = [](Handler h) {
      return [h](RewardedVideo& sender, const AdEvent& args) {
        if (AdMobReward* live = instance()) (live->*h)(sender, args);
      };
    };
    RewardedVideo& v = *rewardBasedVideo;
    v.OnAdLoaded.Add(via(&AdMobReward::HandleRewardBasedVideoLoaded));
    v.OnAdFailedToLoad.Add(via(&AdMobReward::HandleRewardBasedVideoFailedToLoad));
    v.OnAdOpening.Add(via(&AdMobReward::HandleRewardBasedVideoOpened));
    v.OnAdStarted.Add(via(&AdMobReward::HandleRewardBasedVideoStarted));
    v.OnAdRewarded.Add(via(&AdMobReward::HandleRewardBasedVideoRewarded));
    v.OnAdClosed.Add(via(&AdMobReward::HandleRewardBasedVideoClosed));
    v.OnAdLeavingApplication.Add(via(&AdMobReward::HandleRewardBasedVideoLeftApplication));
    rewardBasedEventHandlersSet = true;
    handlersOn_ = rewardBasedVideo->serial();
  }
  rewardBasedVideo->LoadAd(adRequest, adUnitId);
}

void AdMobReward::Show(std::function<void()> handler) {
  if (!rewardBasedVideo || !rewardBasedVideo->IsLoaded()) return;
  rewardedHandler = std::move(handler);
  rewardBasedVideo->Show();
}

void AdMobReward::TapShowReward() {
  Handle<AdMobReward> self(this);
  Show([self] {
    if (self) self->rewardOK = true;
  });
}

bool AdMobReward::AdsLoaded() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

void AdMobReward::Update() {
  if (duplicate()) return;
  if (rewardBasedVideo) rewardBasedVideo->DispatchEvents();
  if (!rewardOK) return;
  // With no stage to take it (the player left during the video), the
  // reward is dropped rather than kept for the next run's game over.
  if (GameMaster* gm = GameMaster::instance()) gm->DispContinueG();
  rewardOK = false;
}

Routine AdMobReward::_waitConnectReward() {
  for (;;) {
    co_await Seconds(1);
    if (service<Reachability>().Reachable()) {
      RequestRewardBasedVideo();
      co_return;
    }
  }
}

void AdMobReward::HandleRewardBasedVideoLoaded(RewardedVideo&, const AdEvent&) {}

void AdMobReward::HandleRewardBasedVideoFailedToLoad(RewardedVideo&, const AdEvent& args) {
  Log::Info("rewarded video failed to load: " + args.message);
  StartRoutine(_waitConnectReward());
}

void AdMobReward::HandleRewardBasedVideoOpened(RewardedVideo&, const AdEvent&) {}

void AdMobReward::HandleRewardBasedVideoStarted(RewardedVideo&, const AdEvent&) {}

void AdMobReward::HandleRewardBasedVideoRewarded(RewardedVideo&, const AdEvent&) {
  if (rewardedHandler) rewardedHandler();
  StartRoutine(_waitConnectReward());
}

void AdMobReward::HandleRewardBasedVideoClosed(RewardedVideo&, const AdEvent&) {
  if (rewardBasedVideo && !rewardBasedVideo->IsLoaded())
    rewardBasedVideo->LoadAd(adRequest, adUnitId);
}

void AdMobReward::HandleRewardBasedVideoLeftApplication(RewardedVideo&, const AdEvent&) {}

}  // namespace nocta
