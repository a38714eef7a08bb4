// 2D trigger zones between user-interface rectangles: each pair where one
// is a trigger is told once when the rectangles begin to overlap, in the
// physics step, and again only after they have been apart.
#include "engine/ui/RectCollider.h"
#include "tests/ui/UiFixture.h"

namespace nocta::test {
namespace {

// Notes "self<-other" for each overlap it is told of; with `destroyOther`,
// removes the other's object at once, as a zone that eats what reaches it.
class ZoneProbe : public Component, public RectTriggerHandler {
  NOCTA_COMPONENT(ZoneProbe)
 public:
  void TriggerEnter2D(RectCollider& other) override {
    log().push_back(object().name() + "<-" + other.object().name());
    if (destroyOther) object().world().DestroyImmediate(&other.object());
  }
  static std::vector<std::string>& log() {
    static std::vector<std::string> l;
    return l;
  }
  bool destroyOther = false;
};

inline void ZoneProbe::Describe(TypeBuilder<ZoneProbe>&) {}

struct RectTriggers : UiFixture {
  Object* canvas = NewCanvas("Canvas");
  Object* zone = NewElement(canvas, "zone", {100, 100});  // x and y 590..690 on the screen
  Object* box = NewElement(canvas, "box", {40, 40}, {300, 0});

  RectTriggers() {
    ZoneProbe::log().clear();
    zone->AddComponent<RectCollider>().isTrigger = true;
    box->AddComponent<RectCollider>();
    zone->AddComponent<ZoneProbe>();
    box->AddComponent<ZoneProbe>();
  }
  // Moves the box's centre to `x` on the screen and runs a frame of one
  // physics step.
  void BoxAt(float x) {
    box->transform().SetPosition({x, 360, 0});
    engine.Frame(0.02f);
  }
  std::vector<std::string>& log() { return ZoneProbe::log(); }
};

TEST_F(RectTriggers, EnterIsToldToBothOncePerOverlap) {
  BoxAt(900);
  EXPECT_TRUE(log().empty());
  BoxAt(700);  // 680..720: overlaps by 10
  EXPECT_EQ(log(), (std::vector<std::string>{"zone<-box", "box<-zone"}));
  BoxAt(650);
  BoxAt(640);
  EXPECT_EQ(log().size(), 2u) << "staying inside is not a new enter";
  BoxAt(710);  // 690..730: the edges touch, no overlap
  BoxAt(660);
  EXPECT_EQ(log().size(), 4u) << "out and back in again";
}

TEST_F(RectTriggers, NothingWithoutATriggerOrALiveCanvas) {
  zone->GetComponent<RectCollider>()->isTrigger = false;
  BoxAt(640);
  EXPECT_TRUE(log().empty()) << "two solid rectangles";
  BoxAt(900);

  zone->GetComponent<RectCollider>()->isTrigger = true;
  canvas->GetComponent<Canvas>()->SetEnabled(false);
  BoxAt(640);
  EXPECT_TRUE(log().empty()) << "canvas off";
  canvas->GetComponent<Canvas>()->SetEnabled(true);
  box->GetComponent<RectCollider>()->SetEnabled(false);
  engine.Frame(0.02f);
  EXPECT_TRUE(log().empty()) << "collider off";
  box->GetComponent<RectCollider>()->SetEnabled(true);
  engine.Frame(0.02f);
  EXPECT_EQ(log().size(), 2u) << "back on inside the zone";
}

TEST_F(RectTriggers, ZoneMayRemoveWhatReachesIt) {
  Object* other = NewElement(canvas, "other", {40, 40}, {0, 0});
  other->AddComponent<RectCollider>();
  zone->GetComponent<ZoneProbe>()->destroyOther = true;
  BoxAt(640);  // box and other enter in the same step
  EXPECT_EQ(log(), (std::vector<std::string>{"zone<-box", "zone<-other"}));
  EXPECT_EQ(engine.world().Find("/Canvas/box"), nullptr);
  EXPECT_EQ(engine.world().Find("/Canvas/other"), nullptr);
}

}  // namespace
}  // namespace nocta::test
