#pragma once
// The rabbit's dialogue panel. The rabbit's lines are typed letter by
// letter; the player answers with buttons. Until a first diary is on the
// collection shelf it only greets; then it offers its wishes: wish 0 tells
// the run's safe code (and from then on it repeats the code at every
// visit), wish 1 starts the farewell conversation, after which the rabbit
// leaves the house.
//
// Every typing ends through the tween manager's complete-all, so a tap (or
// closing the panel) finishes the line at once and runs the step that
// follows it; that step is where buttons appear.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class Canvas;
class LoadingScene;
class Shelf;
class Text;

class Bunny : public Component {
  NOCTA_COMPONENT(Bunny)
 public:
  void DispBunnyCanvas();
  // 0 tells the code, 1 starts the farewell; asks for confirmation first.
  void NegaiSelect(int i);
  void AlartYes();
  void AlartNo();
  // Moves `i` lines on in the farewell and types the rabbit's line there.
  void ByeBunny(int i);
  void OnScreenTap();
  // The collection shelf took a book.
  void OnFire();
  void BunnyStatus();
  void BunnyIrai();
  void BunnyNegai();
  void _BunnyAlart();

  void Started() override;

  static constexpr float kSecondsPerLetter = 0.1f;

  Handle<Canvas> bunnycanvas;
  Handle<Text> message;
  std::vector<Handle<Object>> selectG;
  Handle<Object> _selectG;
  Handle<Object> fire;
  Handle<Object> alartG;
  Handle<Object> BBplayerMesageG;
  Handle<Object> cancelBtn;
  Handle<Object> bunny;
  Handle<Shelf> shelf;
  Handle<LoadingScene> loadingscene;
  int negaigoto = 0;
  bool alreadySecNum = false;
  const std::string irai = "やぁ！　キミの願いを叶えてあげるよ";
  const std::string negaiha = "ひとつ願いを叶えてあげる。　キミの願いは何？";
  const std::string Alart = "ほんとうにそれで良いの？";
  // Said on a line of its own after the bare code, so that a player knows
  // where the three digits go.
  const std::string codeIsSafe = "それが書斎の金庫の暗証番号だよ";
  const std::array<std::string, 15> BBMasage{
      "・・・それはどういう意味だい？",
      "彼女を救いたい",
      "僕は彼女の願いを叶えてあげてるんだよ",
      "でも、彼女は同時に何かを失っている",
      "それはルールだから仕方ないんだよ",
      "彼女がかわいそうだ",
      "僕は彼女が泣いていたから助けに来たんだ",
      "兎ぴょんに頼ってばかりじゃ、彼女がいつまでたっても成長しない",
      "彼女は1人じゃ何もできないんだよ",
      "そんなことない。彼女は1人で何だってできる",
      "ほんとうにそう思うかい？",
      "彼女なら、大丈夫だ",
      "・・・わかったよ。\nでも彼女がほんとに困った時、僕の代わりに彼女を助けてくれるかい？",
      "もちろん、約束する",
      "・・・約束だよ。　頼んだよ"};
  int bbMesaNum = 0;

 private:
  // Completes every typing, empties the line, hides the wishes and the
  // confirmation.
  void Clear();
  // Types `line` into `message` at kSecondsPerLetter a character; `done`
  // runs when it stands complete.
  void Type(const std::string& line, std::function<void()> done = {});
  void TellSecretNum();
  // After a rabbit line of the farewell: the player's reply, or the end.
  void ByeStep();
};

}  // namespace nocta
