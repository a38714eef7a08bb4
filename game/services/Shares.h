#pragma once
// The title's outward actions: share a short text with a link through the
// share sheet, open the game's store page for a review, open the maker's
// developer page for the other apps. Each plays the click, checks the
// network, and either goes ahead after a short pause or toggles the
// connection alert, whose text follows the system language. This is the
// one place the game opens its store pages.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace nocta {

class Shares : public Component {
  NOCTA_COMPONENT(Shares)
 public:
  void JumpSharing();
  void JumpReview();
  void JumpOtherApp();
  // Shown becomes hidden and hidden becomes shown, with the click.
  void AlertONOFFBtn();

  // This game's store pages (release settings).
  const std::string& Androidurl() const;
  const std::string& iOSurl() const;

  // Picks the alert text for the system language, once.
  void Created() override;

  Handle<Canvas> networkAlartCanvas;
  Handle<Text> networkAlartText;
  std::string networkAlartMssage;
  std::string shtext;
  // 0 Japanese, 1 simplified Chinese, 2 Korean, 3 Russian, 4 any other.
  const std::array<std::string, 5> shst{"x県x市でリアル脱出ゲーム開催! #ノクタ #Noctar",
                                        "Escape Game - Noctar", "Escape Game - Noctar",
                                        "Escape Game - Noctar", "Escape Game - Noctar"};
  std::string shurl;
  std::string AndroidDevUrl;
  std::string iOSDevUrl;
  // Where a share that could only copy its text says so (a desktop has no
  // share sheet); may be unset.
  Handle<Text> shareNotice;

 private:
  Routine Sharing();
  Routine Review();
  Routine OtherApp();
  Routine ShowNotice();
  // False, with the alert toggled, when the network cannot be reached.
  bool Online();
};

}  // namespace nocta
