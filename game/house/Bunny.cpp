#include "game/house/Bunny.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/flow/GameMaster.h"
#include "game/flow/LoadingScene.h"
#include "game/flow/SoundMaster.h"
#include "game/house/Shelf.h"
#include "game/player/PlayerManager.h"

namespace nocta {

void Bunny::Describe(TypeBuilder<Bunny>& t) {
  t.field("bunnycanvas", &Bunny::bunnycanvas)
      .field("message", &Bunny::message)
      .field("selectG", &Bunny::selectG)
      .field("_selectG", &Bunny::_selectG)
      .field("fire", &Bunny::fire)
      .field("alartG", &Bunny::alartG)
      .field("BBplayerMesageG", &Bunny::BBplayerMesageG)
      .field("cancelBtn", &Bunny::cancelBtn)
      .field("bunny", &Bunny::bunny)
      .field("shelf", &Bunny::shelf)
      .field("loadingscene", &Bunny::loadingscene)
      .field("negaigoto", &Bunny::negaigoto)
      .field("alreadySecNum", &Bunny::alreadySecNum)
      .field("bbMesaNum", &Bunny::bbMesaNum)
      .op("DispBunnyCanvas", &Bunny::DispBunnyCanvas)
      .op("NegaiSelect", &Bunny::NegaiSelect)
      .op("AlartYes", &Bunny::AlartYes)
      .op("AlartNo", &Bunny::AlartNo)
      .op("ByeBunny", &Bunny::ByeBunny)
      .op("OnScreenTap", &Bunny::OnScreenTap)
      .op("OnFire", &Bunny::OnFire)
      .op("BunnyStatus", &Bunny::BunnyStatus)
      .op("BunnyIrai", &Bunny::BunnyIrai)
      .op("BunnyNegai", &Bunny::BunnyNegai)
      .op("_BunnyAlart", &Bunny::_BunnyAlart);
}

namespace {
void Show(const Handle<Object>& o, bool on) {
  if (Object* p = o.get()) p->SetActive(on);
}

// Characters of a line as the typing counts them: code points, the line
// break included.
size_t Letters(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
}  // namespace

void Bunny::Started() {
  if (!selectG.empty()) _selectG = selectG[0];
}

void Bunny::Type(const std::string& line, std::function<void()> done) {
  if (!message) return;
  Tween& t = service<Tweens>().TypeText(*message, line, kSecondsPerLetter * Letters(line));
  if (done) t.OnComplete(std::move(done));
}

void Bunny::OnScreenTap() { service<Tweens>().CompleteAll(); }

void Bunny::Clear() {
  OnScreenTap();
  if (message) message->SetText("");
  Show(_selectG, false);
  Show(alartG, false);
}

void Bunny::DispBunnyCanvas() {
  Clear();
  bool shown = false;
  if (Canvas* c = bunnycanvas.get()) {
    c->SetEnabled(!c->isEnabled());
    shown = c->isEnabled();
  }
  SoundMaster::Click();
  if (shown) BunnyStatus();
}

void Bunny::BunnyStatus() {
  if (!shelf || shelf->collectCount <= 1) {
    BunnyIrai();
    return;
  }
  if (!selectG.empty()) _selectG = selectG[0];
  if (alreadySecNum) {
    TellSecretNum();
    return;
  }
  BunnyNegai();
}

void Bunny::BunnyIrai() { Type(irai); }

void Bunny::BunnyNegai() {
  Type(negaiha, [this] { Show(_selectG, true); });
}

void Bunny::_BunnyAlart() {
  Type(Alart, [this] { Show(alartG, true); });
}

void Bunny::NegaiSelect(int i) {
  negaigoto = i;
  Clear();
  _BunnyAlart();
  SoundMaster::Click();
}

void Bunny::AlartNo() {
  Show(alartG, false);
  Clear();
  BunnyNegai();
  SoundMaster::Click();
}

void Bunny::AlartYes() {
  SoundMaster::Click();
  if (negaigoto == 1) {
    ByeBunny(0);
    Show(alartG, false);
    Show(cancelBtn, false);
  } else if (negaigoto == 0) {
    TellSecretNum();
    alreadySecNum = true;
  }
}

void Bunny::TellSecretNum() {
  Show(alartG, false);
  if (message) message->SetText("");
  if (GameMaster* gm = GameMaster::instance()) Type(gm->secret_num_marge + "\n" + codeIsSafe);
}

void Bunny::ByeBunny(int i) {
  bbMesaNum += i;
  Show(BBplayerMesageG, false);
  if (message) message->SetText("");
  // Past the last line there is nothing left to say (the reply button is
  // hidden by then; a stray call must not read past the conversation).
  if (bbMesaNum >= 0 && bbMesaNum < static_cast<int>(BBMasage.size()))
    Type(BBMasage[bbMesaNum], [this] { ByeStep(); });
  SoundMaster::Click();
}

void Bunny::ByeStep() {
  bbMesaNum += 1;
  if (bbMesaNum < static_cast<int>(BBMasage.size())) {
    if (Object* reply = BBplayerMesageG.get()) {
      if (Text* t = reply->GetComponentInChildren<Text>(true)) t->SetText(BBMasage[bbMesaNum]);
      reply->SetActive(true);
    }
    return;
  }
  Show(cancelBtn, true);
  Show(bunny, false);
  if (PlayerManager* pm = PlayerManager::instance()) {
    pm->DispBunnyBtn(false);
    pm->_DispFnameG(false);
  }
}

void Bunny::OnFire() { Show(fire, true); }

}  // namespace nocta
