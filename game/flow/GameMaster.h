#pragma once
// The controller of one stage run: starts the run (hunter, secret number,
// counters, music), keeps the run flags `fin` and `roomOut`, counts the three
// lives on the game-over screen, offers resume / video / give up, and
// performs the resume. Reached through its instance slot.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Content.h"
#include "engine/core/TypeInfo.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/flow/LoadingScene.h"

namespace nocta {

class GameMaster : public Component {
  NOCTA_COMPONENT(GameMaster)
 public:
  static GameMaster* instance() { return instance_.get(); }

  // The safe's three-character code.
  std::string CheckSecretNum() const { return secret_num_marge; }
  void Shows_UIOFF(bool b);
  void Shows_UIOFF_end();
  // Ends every running tween at once (each completes), then removes all.
  void OnScreenTap();
  // The game-over screen. Its music returns every time: a fade-out still
  // under way ends, and the music plays on at full volume.
  void DispFinCanvas();
  void DispFin2Canvas(int i);
  void StartAds();
  void DispContinueG();
  void DispGoBackG();
  // Resume after a capture. A resume already under way (until the new
  // hunter is in and the start room's door is seen to) ignores another.
  void Continue();
  // From Continue until the new hunter is in and the door is seen to.
  bool resuming() const { return resuming_; }

  void Created() override;
  void Started() override;

  // Hunter templates (only the first is used) and where they spawn.
  std::vector<PrefabRef> Enemys;
  Handle<Object> eSpawner;
  // The scene loader (its LoadNextScene leads to the ending).
  Handle<LoadingScene> loadingScene;
  // Play screen canvases switched as a group: 0 controls, 1 information,
  // 2 phone, 3 menu.
  std::vector<Handle<Canvas>> canvasG;
  Handle<Canvas> fincanvas;
  Handle<Canvas> fin2canvas;
  // Holder of the turning hunter of the game-over screen; child 0 carries
  // the OniRoll.
  Handle<Object> oniRollG;
  // Game-over panels: 0 video offer, 1 resume, 2 give up.
  std::vector<Handle<Object>> continueG;
  // The start room's door.
  Handle<Object> myroomdoor;
  bool roomOut = false;
  bool fin = false;
  std::array<int, 6> SECRET_NUM{};
  std::vector<Handle<Text>> secret_num_text;
  std::string secret_num_marge;
  // Life icons; the last is taken first. Those left stand centred in a row
  // at the spacing the first two are placed at.
  std::vector<Handle<Object>> life;
  int lifecount = 3;
  const std::vector<std::string> gameover{"脱出 失敗"};

 private:
  void MakeSecretNum();
  void _OnOniRollG();
  Routine LoadEnd();
  Routine _DispLife(int i, bool bo);
  // Slides the first `shown` icons into a centred row over `seconds`.
  void CentreLives(int shown, float seconds);
  Routine _Continue();
  void BGMvolumeFO();
  void BGMvolumeFI();
  void CountLife();
  float lifeSpacing_ = 0;  // canvas units between icons, as authored
  void SpawnHunter();
  // Types `text` into the label at child 1 of `canvas`, then runs `done`.
  void TypeFinishText(Canvas& canvas, const std::string& text, std::function<void()> done);
  void ShowPanel(int i, bool show);

  Handle<Tween> fade_;  // the music's fade-out, while it runs
  bool resuming_ = false;
  static inline Handle<GameMaster> instance_;
};

}  // namespace nocta
