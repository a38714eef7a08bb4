#include "game/flow/Liine.h"

#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "game/enemy/PushesController.h"
#include "game/flow/SoundMaster.h"

namespace nocta {

void Liine::Describe(TypeBuilder<Liine>& t) {
  t.field("liineMasegeBoard", &Liine::liineMasegeBoard)
      .field("yespanel", &Liine::yespanel)
      .field("mesanum", &Liine::mesanum)
      .op("DispNextMesage", &Liine::DispNextMesage)
      .op("YesBtn", &Liine::YesBtn)
      .op("_GameStart", &Liine::_GameStart)
      .op("GameStart", &Liine::GameStart);
}

namespace {
Object* ChildAt(Object* o, std::initializer_list<int> path) {
  for (int i : path) o = o ? o->child(i) : nullptr;
  return o;
}
}  // namespace

void Liine::Created() {
  for (size_t i = 0; i < liineMasegeBoard.size() && i < liMasage.size(); ++i)
    if (Object* label = ChildAt(liineMasegeBoard[i].get(), {0, 0}))
      if (auto* text = label->GetComponent<Text>()) text->SetText(liMasage[i]);
}

// The intro that is up, kept where the play input components find it
// without searching the scene each frame.
void Liine::Enabled() { object().world().services().Provide<Liine>(this); }

void Liine::Disabled() {
  Services& s = object().world().services();
  if (s.Find<Liine>() == this) s.Provide<Liine>(nullptr);
}

bool Liine::Showing(const Component& asking) { return ServicesOf(asking).Find<Liine>() != nullptr; }

void Liine::Update() {
  const Input& in = service<Input>();
  if (!(in.KeyDown("e") || in.KeyDown("space") || in.KeyDown("pad a"))) return;
  Object* target = yespanel && yespanel->activeInHierarchy() ? yespanel.get() : object().child(0);
  if (Button* b = target ? target->GetComponentInChildren<Button>() : nullptr) b->Press();
}

void Liine::ShowNext() {
  if (mesanum >= kMessages) return;
  if (mesanum < static_cast<int>(liineMasegeBoard.size()) && liineMasegeBoard[mesanum])
    liineMasegeBoard[mesanum]->SetActive(true);
  ++mesanum;
}

void Liine::DispNextMesage() {
  if (mesanum == kMessages)
    StartRoutine(GameStart());
  else
    ShowNext();
  SoundMaster::Click();
}

void Liine::YesBtn() {
  if (yespanel) yespanel->SetActive(false);
  ShowNext();
}

void Liine::_GameStart() { StartRoutine(GameStart()); }

Routine Liine::GameStart() {
  Object* window = object().child(0);
  if (Object* viewport = ChildAt(window, {1, 0}))
    if (auto* mask = viewport->GetComponent<Mask>()) mask->SetEnabled(true);
  if (window) service<Tweens>().Scale(window->transform(), Vec3{0, 0, 0}, 0.3f);
  co_await Seconds(0.3);
  if (PushesController* phone = PushesController::instance()) phone->GogaiMassage(0);
  object().SetActive(false);
}

}  // namespace nocta
