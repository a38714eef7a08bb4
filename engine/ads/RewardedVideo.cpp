#include "engine/ads/RewardedVideo.h"

#include "engine/core/Reachability.h"
#include "engine/core/Services.h"

namespace nocta {

RewardedVideo::RewardedVideo(const Services& services) : services_(services) {
  static uint64_t made = 0;
  serial_ = ++made;
}

void RewardedVideo::Initialize(const std::string& appId) {
  appId_ = appId;
  initialized_ = true;
}

void RewardedVideo::LoadAd(const AdRequest& request, const std::string& adUnitId) {
  adUnitId_ = adUnitId;
  ++loads_;
  StartLoad(request, adUnitId);
}

void RewardedVideo::StartLoad(const AdRequest&, const std::string& adUnitId) {
  if (!initialized_)
    FinishLoad(false, "not initialised");
  else if (adUnitId.empty())
    FinishLoad(false, "no ad unit");
  else if (!services_.Get<Reachability>().Reachable())
    FinishLoad(false, "network unreachable");
  else if (failLoads)
    FinishLoad(false, "no fill");
  else
    FinishLoad(true);
}

void RewardedVideo::Show() {
  if (!loaded_ || showing_) return;
  loaded_ = false;
  rewarded_ = false;
  showing_ = true;
  Post(kOpening, {});
  Post(kStarted, {});
}

void RewardedVideo::FinishLoad(bool ok, const std::string& message) {
  if (ok) {
    loaded_ = true;
    Post(kLoaded, {});
  } else {
    Post(kFailed, {message, {}});
  }
}

void RewardedVideo::GrantReward(AdReward reward) {
  if (!showing_ || rewarded_.exchange(true)) return;
  Post(kRewarded, {{}, std::move(reward)});
}

void RewardedVideo::CloseVideo() {
  if (!showing_.exchange(false)) return;
  Post(kClosed, {});
}

void RewardedVideo::LeaveApplication() { Post(kLeft, {}); }

void RewardedVideo::Post(Kind kind, AdEvent event) {
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.emplace_back(kind, std::move(event));
}

AdEventList& RewardedVideo::ListOf(Kind kind) {
  switch (kind) {
    case kLoaded:
      return OnAdLoaded;
    case kFailed:
      return OnAdFailedToLoad;
    case kOpening:
      return OnAdOpening;
    case kStarted:
      return OnAdStarted;
    case kRewarded:
      return OnAdRewarded;
    case kClosed:
      return OnAdClosed;
    case kLeft:
      break;
  }
  return OnAdLeavingApplication;
}

void RewardedVideo::DispatchEvents() {
  std::vector<std::pair<Kind, AdEvent>> due;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    due.swap(queue_);
  }
  // A handler may load or show again: what that posts waits for the next
  // call, so one call never runs on without end.
  for (auto& [kind, event] : due) {
    std::vector<AdHandler> handlers = ListOf(kind).handlers_;  // a handler may attach more
    for (auto& h : handlers) h(*this, event);
  }
}

}  // namespace nocta
