#pragma once
// The rewarded-video continue: initialises the advert service once, keeps
// one video loaded in the background, reloads after every use or failure
// (waiting for the network while it is down), shows the video when the game
// master asks, and hands a granted reward to the game master on the main
// thread. Persistent: the first copy survives scene loads; a later copy
// removes itself at the end of its first frame and does nothing before.
#include <functional>
#include <string>

#include "engine/ads/RewardedVideo.h"
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class AdMobReward : public Component {
  NOCTA_COMPONENT(AdMobReward)
 public:
  static AdMobReward* instance() { return instance_.get(); }

  // Shows the loaded video with `handler` for its reward; nothing without
  // a loaded video.
  void Show(std::function<void()> handler);
  // The game master's video button: a granted reward brings fresh lives.
  void TapShowReward();
  // Whether a video is loaded (the game master's test for the offer).
  bool AdsLoaded() const;
  void RequestRewardBasedVideo();

  void HandleRewardBasedVideoLoaded(RewardedVideo& sender, const AdEvent& args);
  void HandleRewardBasedVideoFailedToLoad(RewardedVideo& sender, const AdEvent& args);
  void HandleRewardBasedVideoOpened(RewardedVideo& sender, const AdEvent& args);
  void HandleRewardBasedVideoStarted(RewardedVideo& sender, const AdEvent& args);
  void HandleRewardBasedVideoRewarded(RewardedVideo& sender, const AdEvent& args);
  void HandleRewardBasedVideoClosed(RewardedVideo& sender, const AdEvent& args);
  void HandleRewardBasedVideoLeftApplication(RewardedVideo& sender, const AdEvent& args);

  void Created() override;
  void Started() override;
  // Runs the service's events that arrived since the last frame, then
  // hands over a granted reward.
  void Update() override;

  // Not used: the service is initialised with the release's identifier.
  std::string appId;
  std::string adUnitId;
  AdRequest adRequest;
  RewardedVideo* rewardBasedVideo = nullptr;
  std::function<void()> rewardedHandler;
  // A reward granted and not yet handed to the game master.
  bool rewardOK = false;

 private:
  Routine _waitConnectReward();
  bool duplicate() const { return instance_.get() != this; }

  static inline Handle<AdMobReward> instance_;
  // The handlers are attached once per video object (the engine's, which
  // outlives every scene); they reach the component through its slot.
  static inline bool rewardBasedEventHandlersSet = false;
  static inline uint64_t handlersOn_ = 0;  // serial of that video object
};

}  // namespace nocta
