#include "app/autoplay/Autoplay.h"

#include <cstdio>
#include <vector>

#include <algorithm>
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/enemy/EnemyMove.h"
#include "game/enemy/EnemySetdst.h"
#include "game/flow/EndingMaster.h"
#include "game/flow/GameMaster.h"
#include "game/flow/SaveManager.h"
#include "game/house/MyDoor.h"
#include "game/house/Shelf.h"
#include "game/player/ItemID.h"
#include "game/player/PlayerItems.h"

namespace nocta {

namespace {
constexpr const char* kTake = "/Player/PlayScreen/Buttons/Take";
constexpr const char* kDrop = "/Player/PlayScreen/Buttons/Drop";
constexpr const char* kUse = "/Player/PlayScreen/Buttons/Use";
constexpr const char* kShelf = "/House/Study/CollectionShelf";
constexpr const char* kSafe = "/House/Study/Safe";
constexpr const char* kSafeButton = "/Player/PlayScreen/Buttons/Safe";
constexpr const char* kSafeInput = "/UI/SafePanel/Panel/Input";
constexpr const char* kSafeConfirm = "/UI/SafePanel/Panel/Confirm";
constexpr const char* kKey = "/House/Study/Safe/Key";
constexpr const char* kRabbit = "/House/Bedroom/Rabbit";
constexpr const char* kRabbitButton = "/Player/PlayScreen/Buttons/Bunny";
constexpr const char* kRabbitPanel = "/UI/Rabbit";
constexpr const char* kFrontDoor = "/House/Hall/FrontDoor/Hinge/Leaf";
// Out of the front door and into the exit zone (z -0.3 to -1.5).
constexpr Vec3 kOutside{-0.7f, 0, -1.0f};
constexpr int kKeyId = 99;
// The bot waits in a corner, out of the door's line. A hunter that chased it
// in stands at the wall for good, though: on the door's line, well out of
// reach, it draws the hunter into the start room's gate, which ends the
// chase.
constexpr Vec3 kStartDoor{6, 0, 5.55f}, kStartRoomMiddle{10.5f, 0, 3.2f},
    kDoorLine{10.0f, 0, 5.55f};
// A goal that takes longer than this is left for another (it may lie where
// the bot cannot see or reach it).
constexpr float kGiveUpAfter = 60;
constexpr const char* kVideoScreen = "/AdMobReward/Video/Screen";
constexpr const char* kVideoWatch = "/UI/GameOver/Panels/Video/Watch";
constexpr const char* kVideoDecline = "/UI/GameOver/Panels/Video/Decline";
constexpr int kVideoTries = 3;

// The rooms closed by the two obstacles, and the obstacles.
struct Closed {
  const char* obstacle;
  Vec3 min, max;
};
constexpr Closed kClosedRooms[] = {
    {"/House/Kitchen/Planks", {9, -1, 18}, {12, 3, 24}},  // the store room
    {"/House/Landing/Grille", {6, 3, 2}, {12, 7, 9}},     // the back room
};
constexpr float kLookTolerance = 1.5f;  // degrees: the focus ray is thin

// Where a thing is as the eye sees it: the middle of its collider.
Vec3 Aim(Object& o) {
  if (auto* c = o.GetComponent<Collider>()) return o.transform().TransformPoint(c->center);
  return o.transform().position();
}
}  // namespace

Autoplay::Autoplay(Engine& engine, uint64_t seed)
    : engine_(engine), hands_(engine), route_(engine, hands_), rng_(static_cast<uint32_t>(seed)) {}

int Autoplay::continues() const { return SaveManager::CONTINUE_COUNT; }

std::string Autoplay::ResultLine(uint64_t seed) const {
  char line[200];
  std::snprintf(line, sizeof line,
                "autoplay seed %llu result %s continues %d play_seconds %.1f waited_seconds %.1f",
                static_cast<unsigned long long>(seed), escaped_ ? "escaped" : "failed", continues(),
                playSeconds_, waitedSeconds_);
  return line;
}

void Autoplay::Frame(float dt) {
  hands_.BeginFrame();
  if (finished_) return;
  playSeconds_ += dt;
  if (wait_ > 0) {
    wait_ -= dt;
    hands_.Stop();
    return;
  }
  const std::string& scene = engine_.scenes().activeSceneName();
  std::string before = doing_;
  if (scene == "Stage1")
    PlayStage(dt);
  else if (scene == "Ending")
    WatchTheEnding();
  else if (scene == "Title")
    StartFromTheTitle();
  bool tick = std::fmod(playSeconds_, 5.0) < dt;
  if ((doing_ != before || tick) && Log::enabled()) {
    Vec3 f = hands_.feet();
    char where[96];
    std::snprintf(where, sizeof where, " at %.1f s, feet (%.2f, %.2f, %.2f)", playSeconds_, f.x,
                  f.y, f.z);
    std::string extra;
    if (EnemyMove* hm = EnemyMove::instance()) {
      Vec3 hp = hm->transform().position();
      char b[96];
      std::snprintf(b, sizeof b, " hunter (%.1f, %.1f, %.1f) state %d", hp.x, hp.y, hp.z,
                    static_cast<int>(hm->GetState()));
      extra = b;
    }
    Log::Info("autoplay: " + doing_ + where + extra);
  }
}

bool Autoplay::TapFirstButtonUnder(const char* path) {
  Object* root = engine_.world().Find(path);
  if (!root || !root->activeInHierarchy()) return false;
  std::vector<Button*> buttons;
  root->GetComponentsInChildren(buttons, false);
  for (Button* b : buttons)
    if (hands_.Tap(b->object())) return true;
  return false;
}

bool Autoplay::HandleCapture() {
  GameMaster* gm = GameMaster::instance();
  if (!gm || !gm->fin) return false;
  doing_ = "captured";
  hands_.Stop();
  route_.Reset();
  // The video runs to its end; then its close button.
  if (Object* screen = engine_.world().Find(kVideoScreen)) {
    auto* canvas = screen->GetComponent<Canvas>();
    if (canvas && canvas->isEnabled()) {
      doing_ = "watching the video";
      videoTries_ = 0;
      if (TapFirstButtonUnder(kVideoScreen)) wait_ = 0.5f;
      return true;
    }
  }
  // A resume while lives are left; after the last, the video for three
  // more; a video that will not start (none loaded) is given up after a few
  // tries, and the give-up panel leads back to the title for a new run.
  if (TapFirstButtonUnder("/UI/GameOver/Panels/Resume")) {
    wait_ = 0.5f;
  } else if (videoTries_ < kVideoTries && TapFirstButtonUnder(kVideoWatch)) {
    ++videoTries_;
    wait_ = 1.0f;
  } else if (TapFirstButtonUnder(kVideoDecline) ||
             TapFirstButtonUnder("/UI/GameOver/Panels/GiveUp")) {
    videoTries_ = 0;
    wait_ = 0.5f;
  }
  return true;
}

Object* Autoplay::Carried() const {
  auto* items = engine_.world().FindComponent<PlayerItems>();
  Collider* c = items ? items->carried() : nullptr;
  return c ? &c->object() : nullptr;
}

bool Autoplay::Reachable(Vec3 p) const {
  for (const Closed& c : kClosedRooms) {
    bool inside = p.x > c.min.x && p.x < c.max.x && p.y > c.min.y && p.y < c.max.y &&
                  p.z > c.min.z && p.z < c.max.z;
    Object* o = engine_.world().Find(c.obstacle);
    if (inside && o && o->activeInHierarchy()) return false;
  }
  return true;
}

Object* Autoplay::NearestDiary() const {
  Object* best = nullptr;
  float bestDistance = 1e9f;
  Vec3 feet = hands_.feet();
  engine_.world().ForEachObject([&](Object& o) {
    auto* id = o.GetComponent<ItemID>();
    if (!id || !id->collect || !o.activeInHierarchy() || o.tag() != "Item") return;
    if (!Reachable(o.transform().position())) return;
    for (auto& h : givenUp_)
      if (h.get() == &o) return;
    float d = Distance(o.transform().position(), feet);
    if (d < bestDistance) {
      bestDistance = d;
      best = &o;
    }
  });
  return best;
}

bool Autoplay::UseThing(Object& thing, const char* buttonPath, float dt, float reach) {
  Vec3 at = Aim(thing);
  Vec3 feet = hands_.feet();
  if (FlatDistance(feet, at) > reach || std::fabs(at.y - feet.y) > 2.5f) {
    route_.WalkTo(at, reach, dt);
    return false;
  }
  hands_.Stop();
  bool looking = hands_.LookAt(at, kLookTolerance);
  Object* button = engine_.world().Find(buttonPath);
  return looking && button && hands_.Tap(*button);
}

bool Autoplay::ReadIntro() {
  Object* intro = engine_.world().Find("/Intro");
  if (!intro || !intro->activeInHierarchy()) return false;
  doing_ = "reading the invitation";
  hands_.Stop();
  // One tap a bubble, at a reader's pace; the confirmation has its button.
  if (TapFirstButtonUnder("/Intro/YesPanel")) {
    wait_ = 0.3f;
  } else if (Object* window = engine_.world().Find("/Intro/Window");
             window && hands_.Tap(*window)) {
    wait_ = 0.3f;
  }
  return true;
}

namespace {
// Distance on the ground from `p` to the segment a-b.
float FlatToSegment(Vec3 p, Vec3 a, Vec3 b) {
  Vec3 ab{b.x - a.x, 0, b.z - a.z}, ap{p.x - a.x, 0, p.z - a.z};
  float len = Dot(ab, ab);
  float t = len > 1e-6f ? Clamp(Dot(ap, ab) / len, 0, 1) : 0;
  return FlatDistance(p, a + ab * t);
}
}  // namespace

bool Autoplay::InHuntersSight(const EnemyMove& hunter, Vec3 feet) const {
  const Transform& t = hunter.transform();
  Vec3 local = t.InverseTransformPoint(feet);
  // Its eyes' volume reaches 8 ahead and 1.75 to each side; a margin keeps
  // the bot from brushing its edge.
  return local.z > -1.5f && local.z < 10 && std::fabs(local.x) < 3.2f;
}

bool Autoplay::AvoidHunter(float dt) {
  EnemyMove* hunter = EnemyMove::instance();
  if (!hunter || !hunter->object().activeInHierarchy()) return false;
  Vec3 h = hunter->transform().position(), feet = hands_.feet();
  bool sameFloor = std::fabs(h.y - (feet.y - 1)) < 2;
  float d = FlatDistance(h, feet);
  // In the start room the bot waits, out of the door's line, for the hunter
  // to go well away: it comes to look in, and cannot enter, but it catches
  // whoever it finds in the doorway.
  if (BotRoute::InStartRoom(feet)) {
    float fromDoor = FlatDistance(h, kStartDoor);
    Vec3 toDoor = kStartDoor - h;
    bool facingDoor = Dot(hunter->transform().forward(), toDoor) > 0;
    bool nearDoor = sameFloor && (fromDoor < 8 || (fromDoor < 16 && facingDoor) ||
                                  InHuntersSight(*hunter, kStartDoor));
    // Once on its way out the bot keeps going unless the hunter is at hand:
    // turning back at every glance of it would never get it out.
    bool atHand = sameFloor && (fromDoor < 5 || hunter->GetState() == EnemyState::Chase);
    if (leaving_ ? !atHand : !nearDoor) {
      leaving_ = true;
      return false;
    }
    leaving_ = false;
    doing_ = "waiting for the hunter to leave the door";
    waitedSeconds_ += dt;
    bool chased = hunter->GetState() == EnemyState::Chase;
    route_.WalkTo(chased ? kDoorLine : kStartRoomMiddle, 0.3f, dt);
    return true;
  }
  leaving_ = false;
  bool chasing = hunter->GetState() == EnemyState::Chase;
  bool close =
      sameFloor && (d < 4.5f || (chasing && d < 14) || (d < 12 && InHuntersSight(*hunter, feet)));
  if (!close && fleeFor_ <= 0) return false;
  fleeFor_ = close ? 2.5f : fleeFor_ - dt;
  // Away to whichever of the hunter's own patrol points, or the start room,
  // lies farthest from it along a path that does not lead past it.
  if ((replanFlee_ -= dt) <= 0) {
    replanFlee_ = 1.0f;
    fleeTo_ = PickRefuge(h, feet);
  }
  doing_ = "running from the hunter";
  route_.WalkTo(fleeTo_, 0.5f, dt);
  return true;
}

Vec3 Autoplay::PickRefuge(Vec3 hunter, Vec3 feet) const {
  std::vector<Vec3> places{kStartRoomMiddle};
  if (auto* points = engine_.world().FindComponent<EnemySetdst>())
    for (auto& t : points->target)
      if (t) places.push_back(t->transform().position());
  const NavMesh& mesh = engine_.navigation().mesh();
  Vec3 best = feet;
  float bestScore = -1e9f;
  for (Vec3 p : places) {
    std::vector<Vec3> path;
    Vec3 goal = BotRoute::InStartRoom(p) ? Vec3{4.8f, 0, 5.55f} : p;
    if (!mesh.FindPath(feet, goal, &path) || path.size() < 2) continue;
    // How near the way there passes the hunter (on its floor).
    float nearest = 1e9f;
    for (size_t i = 0; i + 1 < path.size(); ++i)
      if (std::fabs(path[i].y - hunter.y) < 2 || std::fabs(path[i + 1].y - hunter.y) < 2)
        nearest = std::min(nearest, FlatToSegment(hunter, path[i], path[i + 1]));
    if (std::fabs(goal.y - hunter.y) < 2) nearest = std::min(nearest, FlatDistance(goal, hunter));
    float score = std::min(nearest, 12.0f) * 2 - FlatDistance(p, feet) * 0.2f;
    if (nearest < 2.5f) score -= 100;  // runs into its arms
    // The start room stops it, but coming back calls it to the door: the
    // way back in only from just outside it.
    if (BotRoute::InStartRoom(p)) score += FlatDistance(feet, kStartDoor) < 3 ? 50 : -20;
    if (score > bestScore) {
      bestScore = score;
      best = p;
    }
  }
  return best;
}

void Autoplay::PlayStage(float dt) {
  if (HandleCapture() || ReadIntro() || AvoidHunter(dt)) return;
  Object* carried = Carried();
  auto* id = carried ? carried->GetComponent<ItemID>() : nullptr;
  Object* key = engine_.world().Find(kKey);
  Object* leaf = engine_.world().Find(kFrontDoor);
  auto* frontDoor = leaf ? leaf->GetComponent<MyDoor>() : nullptr;
  if ((frontDoor && frontDoor->_GetSTOpened()) || (id && id->itemID == kKeyId))
    return LeaveByTheFrontDoor(dt);
  if (key && key->activeInHierarchy() && key->tag() == "Item") {
    if (carried) return DropWhereStanding();
    doing_ = "taking the key";
    if (UseThing(*key, kTake, dt)) wait_ = 0.4f;
    return;
  }
  if (!code_.empty()) return OpenTheSafe(dt);
  if (auto* shelf = engine_.world().FindComponent<Shelf>(); shelf && shelf->collectCount > 1) {
    if (carried) return DropWhereStanding();
    return AskTheRabbit(dt);
  }
  if (id && id->collect) {
    // A diary goes onto the collection shelf: thrown at it from close by.
    Object* shelf = engine_.world().Find(kShelf);
    if (!shelf) return;
    doing_ = "bringing " + carried->name() + " to the shelf";
    if (UseThing(*shelf, kDrop, dt, 0.8f)) wait_ = 1.0f;
    return;
  }
  if (carried) return DropWhereStanding();
  FetchADiary(dt);
}

void Autoplay::FetchADiary(float dt) {
  Object* diary = target_.get();
  if (diary && (onTarget_ += dt) > kGiveUpAfter) {
    givenUp_.push_back(target_);
    diary = nullptr;
  }
  if (!diary || !diary->activeInHierarchy()) {
    target_ = diary = NearestDiary();
    onTarget_ = 0;
  }
  if (!diary) {
    // Everything left was given up on: try them all again.
    doing_ = "nothing left to find";
    hands_.Stop();
    givenUp_.clear();
    return;
  }
  doing_ = "taking " + diary->name();
  if (UseThing(*diary, kTake, dt)) wait_ = 0.4f;
}

void Autoplay::DropWhereStanding() {
  doing_ = "dropping what is carried";
  hands_.Stop();
  if (Object* drop = engine_.world().Find(kDrop); drop && hands_.Tap(*drop)) wait_ = 0.5f;
}

void Autoplay::AskTheRabbit(float dt) {
  doing_ = "asking the rabbit for the code";
  Object* panel = engine_.world().Find(kRabbitPanel);
  auto* canvas = panel ? panel->GetComponent<Canvas>() : nullptr;
  if (canvas && canvas->isEnabled()) {
    hands_.Stop();
    auto find = [&](const char* child) {
      return engine_.world().Find(std::string(kRabbitPanel) + child);
    };
    Object* message = find("/Window/Message");
    auto* text = message ? message->GetComponent<Text>() : nullptr;
    // The number is the rabbit's first line; what follows says where it goes.
    std::string said = text ? text->text() : "";
    said = said.substr(0, said.find('\n'));
    bool number = said.size() == 3 && std::all_of(said.begin(), said.end(),
                                                  [](char c) { return c >= '0' && c <= '9'; });
    auto tap = [&](const char* child) {
      Object* o = find(child);
      return o && hands_.Tap(*o);
    };
    // Read the number once it stands whole, then close the panel; else the
    // wish that tells it, yes to the question, or a tap to finish a line.
    if (number && engine_.tweens().activeCount() == 0) {
      code_ = said;
      if (tap("/Close")) wait_ = 0.3f;
    } else if (tap("/Confirm/Yes") || tap("/Wishes/Wish0") || tap("/TapArea")) {
      wait_ = 0.4f;
    }
    return;
  }
  Object* rabbit = engine_.world().Find(kRabbit);
  if (rabbit && UseThing(*rabbit, kRabbitButton, dt)) wait_ = 0.4f;
}

void Autoplay::OpenTheSafe(float dt) {
  doing_ = "opening the safe";
  Object* input = engine_.world().Find(kSafeInput);
  Object* confirm = engine_.world().Find(kSafeConfirm);
  if (input && confirm && hands_.Shown(*input)) {
    hands_.Stop();
    // Tap the field, type the code, confirm: three taps a second apart.
    auto* field = input->GetComponent<InputField>();
    if (field && field->text() != code_) {
      if (engine_.ui().focusedField() != field) {
        if (hands_.Tap(*input)) wait_ = 0.3f;
      } else {
        hands_.Type(code_);
        wait_ = 0.3f;
      }
    } else if (hands_.Tap(*confirm)) {
      wait_ = 0.5f;
    }
    return;
  }
  Object* safe = engine_.world().Find(kSafe);
  if (safe && UseThing(*safe, kSafeButton, dt)) wait_ = 0.4f;
}

void Autoplay::LeaveByTheFrontDoor(float dt) {
  Object* leaf = engine_.world().Find(kFrontDoor);
  auto* door = leaf ? leaf->GetComponent<MyDoor>() : nullptr;
  if (door && !door->_GetSTOpened()) {
    doing_ = "unlocking the front door";
    if (UseThing(*leaf, kUse, dt, 1.2f)) wait_ = 1.5f;
    return;
  }
  doing_ = "walking out";
  route_.WalkTo(kOutside, 0.2f, dt);
}

void Autoplay::StartFromTheTitle() {
  doing_ = "starting a new run";
  route_.Reset();
  code_.clear();
  givenUp_.clear();
  target_ = {};
  if (Object* start = engine_.world().Find("/UI/Title/Start"); start && hands_.Tap(*start))
    wait_ = 1.0f;
}

void Autoplay::WatchTheEnding() {
  doing_ = "watching the ending";
  hands_.Stop();
  auto* ending = engine_.world().FindComponent<EndingMaster>();
  if (!ending || !ending->endCanvas || !ending->endCanvas->isEnabled()) return;
  // The run is over once the end screen shows its buttons.
  Object* buttons = ending->endCanvas->object().child(1);
  if (buttons && buttons->activeInHierarchy()) {
    finished_ = escaped_ = true;
  }
}

}  // namespace nocta
