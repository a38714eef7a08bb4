#include "game/services/Shares.h"

#include "engine/core/Object.h"
#include "engine/core/Reachability.h"
#include "engine/core/SystemOpener.h"
#include "engine/core/TextTable.h"
#include "game/flow/SoundMaster.h"
#include "game/services/ReleaseSettings.h"

namespace nocta {

void Shares::Describe(TypeBuilder<Shares>& t) {
  t.field("networkAlartCanvas", &Shares::networkAlartCanvas)
      .field("networkAlartText", &Shares::networkAlartText)
      .field("networkAlartMssage", &Shares::networkAlartMssage)
      .field("shtext", &Shares::shtext)
      .field("shurl", &Shares::shurl)
      .field("AndroidDevUrl", &Shares::AndroidDevUrl)
      .field("iOSDevUrl", &Shares::iOSDevUrl)
      .field("shareNotice", &Shares::shareNotice)
      .op("JumpSharing", &Shares::JumpSharing)
      .op("JumpReview", &Shares::JumpReview)
      .op("JumpOtherApp", &Shares::JumpOtherApp)
      .op("AlertONOFFBtn", &Shares::AlertONOFFBtn)
      .op("Sharing", &Shares::Sharing)
      .op("Review", &Shares::Review)
      .op("OtherApp", &Shares::OtherApp);
}

const std::string& Shares::Androidurl() const {
  return ReleaseSettings::Of(ServicesOf(*this)).androidStoreUrl;
}
const std::string& Shares::iOSurl() const {
  return ReleaseSettings::Of(ServicesOf(*this)).iosStoreUrl;
}

namespace {
std::string AlertText(const std::string& lang) {
  if (lang == "ja")
    return "<color=grey>通信環境やユーザー設定が有効なことを確認してもう一度お試しください</color>";
  if (lang == "zh-Hans") return "<color=grey>检查通信和用户设置，然后重试</color>";
  if (lang == "ko") return "<color=grey>통신 및 사용자 설정을 확인하고 다시 시도하십시오</color>";
  return "<color=grey>Please make sure that communication and\nuser settings, and try "
         "again</color>";
}

size_t ShareEntry(const std::string& lang) {
  if (lang == "ja") return 0;
  if (lang == "zh-Hans") return 1;
  if (lang == "ko") return 2;
  if (lang == "ru") return 3;
  return 4;
}
}  // namespace

void Shares::Created() {
  // The addresses come with the release; a scene may still set its own.
  const ReleaseSettings& release = ReleaseSettings::Of(ServicesOf(*this));
  if (shurl.empty()) shurl = release.shareUrl;
  if (AndroidDevUrl.empty()) AndroidDevUrl = release.androidDeveloperUrl;
  if (iOSDevUrl.empty()) iOSDevUrl = release.iosDeveloperUrl;
  networkAlartMssage = AlertText(service<TextTable>().screenLanguage());
  if (networkAlartText) networkAlartText->SetText(networkAlartMssage);
}

void Shares::JumpSharing() { StartRoutine(Sharing()); }
void Shares::JumpReview() { StartRoutine(Review()); }
void Shares::JumpOtherApp() { StartRoutine(OtherApp()); }

void Shares::AlertONOFFBtn() {
  if (networkAlartCanvas) networkAlartCanvas->SetEnabled(!networkAlartCanvas->isEnabled());
  SoundMaster::Click();
}

bool Shares::Online() {
  if (service<Reachability>().Reachable()) return true;
  AlertONOFFBtn();
  return false;
}

Routine Shares::Sharing() {
  shtext = shst[ShareEntry(service<TextTable>().screenLanguage())];
  SoundMaster::Click();
  if (!Online()) co_return;
  co_await Seconds(0.8);
  if (service<SystemOpener>().Share(shtext, shurl) == ShareResult::kCopied)
    StartRoutine(ShowNotice());
}

Routine Shares::Review() {
  SoundMaster::Click();
  if (!Online()) co_return;
  co_await Seconds(1);
  service<SystemOpener>().OpenUrl(Androidurl());
}

Routine Shares::OtherApp() {
  SoundMaster::Click();
  if (!Online()) co_return;
  co_await Seconds(1);
  service<SystemOpener>().OpenUrl(AndroidDevUrl);
}

Routine Shares::ShowNotice() {
  if (!shareNotice) co_return;
  Handle<Text> notice = shareNotice;
  notice->SetText("シェアする文をコピーしました");
  notice->object().SetActive(true);
  co_await Seconds(2.5);
  if (notice) notice->object().SetActive(false);
}

}  // namespace nocta
