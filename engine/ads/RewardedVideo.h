#pragma once
// The rewarded-video advert service: one video object per engine (a service,
// engine/core/Services.h; tests provide their own) that loads a
// video for an ad unit, says whether one is loaded, shows it, and reports
// seven events (loaded, failed to load, opening, started, rewarded, closed,
// leaving the application).
//
// Threads: a service backend may report from any thread (FinishLoad,
// GrantReward, CloseVideo, LeaveApplication post to a locked queue); the
// handlers run only on the main thread, inside DispatchEvents, in the order
// the events arrived. Everything else is called on the main thread.
//
// The service here is our own: a load succeeds while the network (the
// Reachability in the table it was made with) is reachable (at once:
// nothing is fetched), and the video itself is the
// engine's VideoScreen, which plays on whatever screen the scene gives it
// and grants the reward when it has run to its end. Headless and in tests
// the same calls script it: FinishLoad, GrantReward, CloseVideo.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace nocta {

class RewardedVideo;
class Services;

// What a load asks for; the default request has no targeting.
struct AdRequest {
  std::vector<std::string> keywords;
  static AdRequest Default() { return {}; }
};

struct AdReward {
  std::string type;
  double amount = 0;
};

struct AdEvent {
  std::string message;  // why a load failed
  AdReward reward;      // of the rewarded event
};

using AdHandler = std::function<void(RewardedVideo& sender, const AdEvent& args)>;

class AdEventList {
 public:
  void Add(AdHandler h) { handlers_.push_back(std::move(h)); }
  size_t size() const { return handlers_.size(); }

 private:
  friend class RewardedVideo;
  std::vector<AdHandler> handlers_;
};

class RewardedVideo {
 public:
  // Asks `services` for the network at each load; the table outlives it.
  explicit RewardedVideo(const Services& services);
  virtual ~RewardedVideo() = default;
  RewardedVideo(const RewardedVideo&) = delete;
  // Tells video objects apart, even one made where an old one was.
  uint64_t serial() const { return serial_; }

  void Initialize(const std::string& appId);
  bool initialized() const { return initialized_; }
  const std::string& appId() const { return appId_; }

  AdEventList OnAdLoaded, OnAdFailedToLoad, OnAdOpening, OnAdStarted, OnAdRewarded, OnAdClosed,
      OnAdLeavingApplication;

  void LoadAd(const AdRequest& request, const std::string& adUnitId);
  bool IsLoaded() const { return loaded_; }
  // Shows the loaded video (opening, then started); nothing without one.
  void Show();
  bool isShowing() const { return showing_; }
  // Main thread: runs the handlers of the events that arrived since.
  void DispatchEvents();

  // The service's side, from any thread.
  void FinishLoad(bool ok, const std::string& message = {});
  // Once per showing; ignored when no video is on screen.
  void GrantReward(AdReward reward = {"lives", 3});
  void CloseVideo();
  void LeaveApplication();

  // Loads fail while this is set (a service with no adverts to give).
  std::atomic<bool> failLoads{false};
  int loads() const { return loads_; }
  const std::string& adUnitId() const { return adUnitId_; }

 protected:
  // Starts a load; the default answers at once, by the network and
  // failLoads.
  virtual void StartLoad(const AdRequest& request, const std::string& adUnitId);

 private:
  enum Kind { kLoaded, kFailed, kOpening, kStarted, kRewarded, kClosed, kLeft };
  void Post(Kind kind, AdEvent event);
  AdEventList& ListOf(Kind kind);

  const Services& services_;
  std::mutex mutex_;
  std::vector<std::pair<Kind, AdEvent>> queue_;
  std::atomic<bool> loaded_{false}, showing_{false}, rewarded_{false};
  bool initialized_ = false;
  std::string appId_, adUnitId_;
  int loads_ = 0;
  uint64_t serial_;
};

}  // namespace nocta
