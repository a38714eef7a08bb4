#include "game/flow/Liine.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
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
  FitBubbles();
}

void Liine::FitBubbles() {
  // Canvas units: a little room so that rounding at the drawn size never
  // wraps the last character, and the balloon's margin above and below.
  constexpr float kSlack = 2, kMarginY = 2;
  UiSystem& ui = service<UiSystem>();
  fittedScale_ = ui.canvasScale();
  auto rectOf = [](Object* o) { return o ? o->GetComponent<RectTransform>() : nullptr; };
  if (!measured_) {
    // The column as authored: where it starts, the gap between rows and
    // the height of a one-line row.
    RectTransform* first = liineMasegeBoard.empty() ? nullptr : rectOf(liineMasegeBoard[0].get());
    if (!first) return;
    RectTransform* second =
        liineMasegeBoard.size() > 1 ? rectOf(liineMasegeBoard[1].get()) : nullptr;
    firstTop_ = first->anchoredPosition().y;
    rowHeight_ = first->size.y;
    gap_ = second ? std::max(0.0f, firstTop_ - second->anchoredPosition().y - rowHeight_) : 0;
    measured_ = true;
  }
  float top = firstTop_;
  for (const Handle<Object>& bubble : liineMasegeBoard) {
    RectTransform* row = rectOf(bubble.get());
    Object* balloonObject = bubble ? bubble->child(0) : nullptr;
    RectTransform* balloon = rectOf(balloonObject);
    Object* label = balloonObject ? balloonObject->child(0) : nullptr;
    RectTransform* inset = rectOf(label);
    Text* text = label ? label->GetComponent<Text>() : nullptr;
    if (!row || !balloon || !inset || !text) continue;
    // The text's rectangle is the balloon's less its padding (a negative
    // size under stretched anchors); the balloon starts after the icon.
    Vec2 padding{-inset->size.x, -inset->size.y};
    float widest = row->size.x - balloon->anchoredPosition().x - padding.x - kSlack;
    Vec2 lines = ui.MeasureText(*text, widest);
    float height = std::max(rowHeight_, lines.y + padding.y + 2 * kMarginY);
    balloon->size = {lines.x + padding.x + kSlack, height};
    row->size.y = height;
    row->SetAnchoredPosition({row->anchoredPosition().x, top});
    top -= height + gap_;
  }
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
  if (service<UiSystem>().canvasScale() != fittedScale_) FitBubbles();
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
