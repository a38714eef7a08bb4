#include "engine/ads/VideoScreen.h"

#include <cmath>

#include "engine/ads/RewardedVideo.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace nocta {

void VideoScreen::Describe(TypeBuilder<VideoScreen>& t) {
  t.field("screen", &VideoScreen::screen)
      .field("countText", &VideoScreen::countText)
      .field("closeButton", &VideoScreen::closeButton)
      .field("seconds", &VideoScreen::seconds)
      .op("Close", &VideoScreen::Close);
}

void VideoScreen::Update() {
  RewardedVideo& video = service<RewardedVideo>();
  if (!playing_) {
    if (video.isShowing()) Begin();
    return;
  }
  if (!video.isShowing()) {  // ended by the service
    End();
    return;
  }
  if (granted_) return;
  left_ -= service<Time>().unscaledDeltaTime;
  if (left_ > 0) {
    ShowCount();
    return;
  }
  granted_ = true;
  video.GrantReward();
  if (countText) countText->SetText("報酬を受け取りました");
  if (closeButton) closeButton->SetActive(true);
}

void VideoScreen::Begin() {
  playing_ = true;
  granted_ = false;
  left_ = seconds;
  if (closeButton) closeButton->SetActive(false);
  ShowCount();
  if (screen) screen->SetEnabled(true);
}

void VideoScreen::ShowCount() {
  if (countText)
    countText->SetText("あと " + std::to_string(static_cast<int>(std::ceil(left_))) + " 秒");
}

void VideoScreen::Close() {
  if (!playing_) return;
  End();
  service<RewardedVideo>().CloseVideo();
}

void VideoScreen::End() {
  playing_ = false;
  if (screen) screen->SetEnabled(false);
}

}  // namespace nocta
