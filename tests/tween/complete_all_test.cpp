// CompleteAll, and completion actions that reach back into the manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"

using namespace nocta;

namespace {
struct CompleteAllTest : test::TweenFixture {
  std::vector<std::string> journal;
  float a = 0, b = 0, made = 0;
  Tween& To(float& v, float end, float duration, std::string name) {
    return tweens.Float([&v] { return v; }, [&v](float x) { v = x; }, end, duration)
        .OnComplete([this, name] { journal.push_back(name); });
  }
};
}  // namespace

TEST_F(CompleteAllTest, EverythingJumpsToItsEndThenAllIsRemoved) {
  Transform& t = NewTransform();
  To(a, 4, 10, "a").SetDelay(5);  // not even started yet
  tweens.LocalMoveZ(t, 3, 10).OnComplete([this] { journal.push_back("move"); });
  tweens.NewSequence()
      .Append(To(b, 1, 1, "b1"))
      .AppendCallback([this] { journal.push_back("call"); })
      .Append(To(b, 2, 1, "b2"))
      .OnComplete([this] {
        journal.push_back("seq");
        To(made, 9, 1, "made");  // made while completing: removed, never run
      });
  Frames(1);
  tweens.CompleteAll();
  EXPECT_EQ(a, 4);
  EXPECT_EQ(t.localPosition().z, 3);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "move", "b1", "call", "b2", "seq"}));
  EXPECT_EQ(tweens.activeCount(), 0u);
  Frames(8);
  EXPECT_EQ(made, 0);
  EXPECT_EQ(journal.size(), 6u);
}

TEST_F(CompleteAllTest, ActionsThatCallCompleteAllCompleteEachTweenOnce) {
  To(a, 1, 1, "a").OnComplete([this] {
    journal.push_back("a");
    To(made, 9, 1, "made");  // made by an action: removed, never run
    tweens.CompleteAll();
    To(made, 9, 1, "made");
  });
  To(b, 1, 2, "b");
  tweens.CompleteAll();
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(tweens.activeCount(), 0u);
  Frames(8);
  EXPECT_EQ(made, 0);
}

TEST_F(CompleteAllTest, CompleteAllFromASequencePartDuringTheFrame) {
  // The first part ends on the first frame and completes everything from
  // its action, while both the frame's step and its sequence are mid-walk.
  tweens.NewSequence()
      .Append(To(a, 1, 0.25f, "a").OnComplete([this] {
        journal.push_back("a");
        tweens.CompleteAll();
      }))
      .Append(To(b, 1, 1, "b"))
      .OnComplete([this] { journal.push_back("seq"); });
  To(made, 2, 1, "c");
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "seq", "c"}));
  EXPECT_EQ(b, 1);
  EXPECT_EQ(made, 2);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(CompleteAllTest, APartsActionStopsItsOwnSequence) {
  Sequence* s = &tweens.NewSequence();
  s->Append(To(a, 1, 0.25f, "a").OnComplete([&] { s->Stop(); })).OnComplete([this] {
    journal.push_back("seq");
  });
  Frames(2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(journal, std::vector<std::string>{});
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(CompleteAllTest, ActionsMakeTweensThatRunFromTheNextFrame) {
  // A chain of zero-length tweens, each made by the previous one's action,
  // advances one link per frame instead of spinning inside one step.
  int links = 0;
  std::function<void()> chain = [&] {
    if (++links < 100) tweens.Float([] { return 0.0f; }, [](float) {}, 1, 0).OnComplete(chain);
  };
  tweens.Float([] { return 0.0f; }, [](float) {}, 1, 0).OnComplete(chain);
  Frames(3);
  EXPECT_EQ(links, 3);
  EXPECT_EQ(tweens.activeCount(), 1u);
  // Completing one tween from another's action, inside the step.
  To(a, 1, 1, "a");
  Tween* other = &To(b, 1, 5, "b");  // stays valid until the step is over
  tweens.Float([] { return 0.0f; }, [](float) {}, 1, 0).OnComplete([&] {
    other->Complete();
    other->Complete();
  });
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
  EXPECT_EQ(b, 1);
}
