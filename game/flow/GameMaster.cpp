#include "game/flow/GameMaster.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/enemy/EnemyMove.h"
#include "game/enemy/PushesController.h"
#include "game/flow/AdMobReward.h"
#include "game/flow/OniRoll.h"
#include "game/flow/SaveManager.h"
#include "game/flow/SoundMaster.h"
#include "game/house/MyDoor.h"
#include "game/player/PlayerManager.h"

namespace nocta {

void GameMaster::Describe(TypeBuilder<GameMaster>& t) {
  t.field("Enemys", &GameMaster::Enemys)
      .field("eSpawner", &GameMaster::eSpawner)
      .field("loadingScene", &GameMaster::loadingScene)
      .field("canvasG", &GameMaster::canvasG)
      .field("fincanvas", &GameMaster::fincanvas)
      .field("fin2canvas", &GameMaster::fin2canvas)
      .field("oniRollG", &GameMaster::oniRollG)
      .field("continueG", &GameMaster::continueG)
      .field("myroomdoor", &GameMaster::myroomdoor)
      .field("roomOut", &GameMaster::roomOut)
      .field("fin", &GameMaster::fin)
      .field("SECRET_NUM", &GameMaster::SECRET_NUM)
      .field("secret_num_text", &GameMaster::secret_num_text)
      .field("secret_num_marge", &GameMaster::secret_num_marge)
      .field("life", &GameMaster::life)
      .field("lifecount", &GameMaster::lifecount)
      .op("CheckSecretNum", &GameMaster::CheckSecretNum)
      .op("Shows_UIOFF", &GameMaster::Shows_UIOFF)
      .op("Shows_UIOFF_end", &GameMaster::Shows_UIOFF_end)
      .op("OnScreenTap", &GameMaster::OnScreenTap)
      .op("DispFinCanvas", &GameMaster::DispFinCanvas)
      .op("DispFin2Canvas", &GameMaster::DispFin2Canvas)
      .op("StartAds", &GameMaster::StartAds)
      .op("DispContinueG", &GameMaster::DispContinueG)
      .op("DispGoBackG", &GameMaster::DispGoBackG)
      .op("Continue", &GameMaster::Continue)
      .op("LoadEnd", &GameMaster::LoadEnd)
      .op("_DispLife", &GameMaster::_DispLife)
      .op("_Continue", &GameMaster::_Continue);
}

namespace {
void Stab() {
  if (auto* s = SoundMaster::instance()) s->SE_Stab();
}
AudioSource* Music() {
  auto* s = SoundMaster::instance();
  return s ? s->BGM() : nullptr;
}
void SetCanvas(const std::vector<Handle<Canvas>>& g, size_t i, bool on) {
  if (i < g.size() && g[i]) g[i]->SetEnabled(on);
}
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
}  // namespace

void GameMaster::Created() {
  instance_ = this;
  RectTransform* a = life.size() > 1 && life[0] ? life[0]->GetComponent<RectTransform>() : nullptr;
  RectTransform* b = a && life[1] ? life[1]->GetComponent<RectTransform>() : nullptr;
  if (b) lifeSpacing_ = b->anchoredPosition().x - a->anchoredPosition().x;
}

void GameMaster::CentreLives(int shown, float seconds) {
  if (lifeSpacing_ == 0) return;
  Tweens& tw = service<Tweens>();
  for (int k = 0; k < shown && k < static_cast<int>(life.size()); ++k) {
    RectTransform* rt = life[k] ? life[k]->GetComponent<RectTransform>() : nullptr;
    if (!rt) continue;
    float x = (static_cast<float>(k) - 0.5f * static_cast<float>(shown - 1)) * lifeSpacing_;
    if (seconds <= 0) {
      rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
      continue;
    }
    Handle<RectTransform> h(rt);
    tw.Float([h] { return h ? h->anchoredPosition().x : 0.0f; },
             [h](float v) {
               if (h) h->SetAnchoredPosition({v, h->anchoredPosition().y});
             },
             x, seconds);
  }
}

void GameMaster::Started() {
  SaveManager::CREAR_FLAG = false;
  SpawnHunter();
  MakeSecretNum();
  SaveManager::CONTINUE_COUNT = 0;
  if (AudioSource* m = Music(); m && m->isPlaying()) BGMvolumeFO();
}

void GameMaster::SpawnHunter() {
  if (Enemys.empty() || !Enemys[0]) return;
  service<Content>().Spawn(*Enemys[0].prefab, eSpawner.get());
}

void GameMaster::MakeSecretNum() {
  SECRET_NUM[0] = Random::Range(0, 10);
  for (int i = 1; i <= 3; ++i) SECRET_NUM[i] = Random::Range(0, 4);
  SECRET_NUM[4] = SECRET_NUM[1] + SECRET_NUM[2] + SECRET_NUM[3];
  SECRET_NUM[5] = Random::Range(0, 10);
  std::array<std::string, 6> shown;
  for (int i = 0; i < 6; ++i) {
    shown[i] = std::to_string(SECRET_NUM[i]);
    if (i < static_cast<int>(secret_num_text.size()) && secret_num_text[i]) {
      secret_num_text[i]->SetText(shown[i]);
      shown[i] = secret_num_text[i]->text();
    }
  }
  // The code is read back from the displays, so what the house shows and
  // what the safe accepts can never disagree.
  secret_num_marge = shown[0] + shown[4] + shown[5];
}

void GameMaster::Shows_UIOFF(bool b) {
  for (size_t i = 0; i < 3; ++i) SetCanvas(canvasG, i, b);
}

void GameMaster::Shows_UIOFF_end() {
  SetCanvas(canvasG, 0, false);
  SetCanvas(canvasG, 1, false);
  SetCanvas(canvasG, 2, true);
  SetCanvas(canvasG, 3, false);
}

void GameMaster::OnScreenTap() { service<Tweens>().CompleteAll(); }

void GameMaster::TypeFinishText(Canvas& canvas, const std::string& text,
                                std::function<void()> done) {
  Object* holder = canvas.object().child(1);
  Text* label = holder ? holder->GetComponent<Text>() : nullptr;
  if (!label) {
    done();
    return;
  }
  float duration = static_cast<float>(CodePoints(text)) * 0.2f;
  service<Tweens>().TypeText(*label, text, duration).OnComplete(std::move(done));
}

void GameMaster::DispFinCanvas() {
  if (!fincanvas) return;
  // Clear before showing, so the old text never flashes.
  if (Object* holder = fincanvas->object().child(1))
    if (auto* label = holder->GetComponent<Text>()) label->SetText("");
  fincanvas->SetEnabled(true);
  _OnOniRollG();
  Shows_UIOFF_end();
  if (AudioSource* m = Music()) {
    // A fade-out under way (a capture soon after the run starts or after a
    // resume) would stop the music it finds playing here, leaving this
    // screen silent.
    if (Tween* fade = fade_.get(); fade && fade->isActive()) {
      fade->Stop();
      m->volume = 1;
    }
    if (!m->isPlaying()) BGMvolumeFI();
  }
  Handle<GameMaster> self(this);
  TypeFinishText(*fincanvas, gameover[0], [self] {
    if (self) self->CountLife();
  });
}

void GameMaster::CountLife() {
  if (auto* phone = PushesController::instance()) phone->GameoveMassage();
  int old = lifecount--;
  switch (old) {
    case 3:
    case 2:
      StartRoutine(_DispLife(old - 1, false));
      ShowPanel(1, true);
      break;
    case 1: {
      StartRoutine(_DispLife(0, false));
      if (AdMobReward* ads = AdMobReward::instance(); ads && ads->AdsLoaded()) {
        ShowPanel(0, true);
      } else {
        DispGoBackG();
      }
      break;
    }
    default:
      break;
  }
}

void GameMaster::ShowPanel(int i, bool show) {
  if (i < static_cast<int>(continueG.size()) && continueG[i]) continueG[i]->SetActive(show);
}

void GameMaster::DispFin2Canvas(int i) {
  if (!fin2canvas) return;
  if (i < 0 || i >= static_cast<int>(gameover.size())) {
    // An out-of-range finish text would otherwise stop the screen halfway.
    Log::Error("DispFin2Canvas: no finish text " + std::to_string(i));
    return;
  }
  if (Object* holder = fin2canvas->object().child(1))
    if (auto* label = holder->GetComponent<Text>()) label->SetText("");
  fin2canvas->SetEnabled(true);
  Handle<GameMaster> self(this);
  TypeFinishText(*fin2canvas, gameover[i], [self] {
    if (self) self->StartRoutine(self->LoadEnd());
  });
}

Routine GameMaster::LoadEnd() {
  co_await Seconds(2);
  if (loadingScene) loadingScene->LoadNextScene("Ending");
}

void GameMaster::StartAds() {
  SoundMaster::Click();
  if (AdMobReward* ads = AdMobReward::instance()) ads->TapShowReward();
}

void GameMaster::DispContinueG() {
  ShowPanel(0, false);
  ShowPanel(1, true);
  ShowPanel(2, false);
  lifecount = 3;
  StartRoutine(_DispLife(0, true));
}

void GameMaster::DispGoBackG() {
  ShowPanel(0, false);
  ShowPanel(1, false);
  ShowPanel(2, true);
  SoundMaster::Click();
}

void GameMaster::Continue() {
  // Pressed twice before the respawn (by script, or once while paused and
  // once after), a second resume would spawn a second hunter for good.
  if (resuming_) return;
  resuming_ = true;
  OnScreenTap();
  if (EnemyMove* hunter = EnemyMove::instance()) {
    // Switched off at once, removed at the end of the frame: a tap reaches
    // us before this frame's physics and updates, in which the old hunter,
    // still beside the player, would see and catch them again.
    hunter->object().SetActive(false);
    object().world().Destroy(&hunter->object());
  }
  StartRoutine(_Continue());
  ShowPanel(1, false);
  if (fincanvas) fincanvas->SetEnabled(false);
  if (oniRollG) oniRollG->SetActive(false);
  SetCanvas(canvasG, 0, true);
  SetCanvas(canvasG, 1, true);
  if (auto* phone = PushesController::instance()) phone->ResetATrigger();
  fin = false;
  SaveManager::CONTINUE_COUNT += 1;
  SoundMaster::Click();
}

Routine GameMaster::_Continue() {
  // The resume is over when this routine ends, however it ends (finished,
  // or stopped with its owner).
  struct Over {
    Handle<GameMaster> gm;
    ~Over() {
      if (gm) gm->resuming_ = false;
    }
  } over{Handle<GameMaster>(this)};
  co_await NextFrame();
  SpawnHunter();
  if (PlayerManager* player = PlayerManager::instance()) player->PlayerContinue();
  co_await Seconds(0.5);
  if (MyDoor* door = myroomdoor ? myroomdoor->GetComponent<MyDoor>() : nullptr;
      door && door->_GetSTOpened())
    door->DoorOpCl();
  if (AudioSource* m = Music(); m && m->isPlaying()) BGMvolumeFO();
}

Routine GameMaster::_DispLife(int i, bool bo) {
  if (!bo) {
    if (i < 0 || i >= static_cast<int>(life.size()) || !life[i]) co_return;
    Handle<Object> icon = life[i];
    Tweens& tw = service<Tweens>();
    auto& seq = tw.NewSequence();
    seq.Append(tw.Scale(icon->transform(), {1.5f, 1.5f, 0}, 0.3f));
    seq.Append(tw.Scale(icon->transform(), {1, 1, 0}, 0.1f));
    Handle<GameMaster> self(this);
    seq.OnComplete([icon, self, i] {
      if (icon) icon->SetActive(false);
      if (self) self->CentreLives(i, 0.25f);
      Stab();
    });
    co_return;
  }
  CentreLives(static_cast<int>(life.size()), 0);
  co_await Seconds(0.2);
  for (size_t k = 0; k < life.size(); ++k) {
    if (life[k]) life[k]->SetActive(true);
    Stab();
    co_await Seconds(0.5);
  }
}

void GameMaster::_OnOniRollG() {
  Object* holder = oniRollG.get();
  if (!holder) return;
  holder->transform().SetPosition({5, 0, 0});
  holder->SetActive(true);
  if (Object* model = holder->child(0))
    if (auto* roll = model->GetComponent<OniRoll>()) roll->SetPose();
  service<Tweens>().LocalMoveX(holder->transform(), 0, 2);
}

void GameMaster::BGMvolumeFO() {
  AudioSource* m = Music();
  if (!m) return;
  Handle<AudioSource> music(m);
  Tween& fade = service<Tweens>().Float([music] { return music ? music->volume : 0.0f; },
                                        [music](float v) {
                                          if (music) music->volume = v;
                                        },
                                        0, 3);
  fade.SetTarget(m->object()).OnComplete([music] {
    if (!music) return;
    music->Stop();
    music->volume = 1;
  });
  fade_ = &fade;
}

void GameMaster::BGMvolumeFI() {
  if (AudioSource* m = Music()) m->Play();
}

}  // namespace nocta
