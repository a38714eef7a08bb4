// Sequences: where Append, Join, intervals and calls land on the timeline,
// when parts read their start values, and how parts end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"

using namespace nocta;

namespace {
struct SequenceTest : test::TweenFixture {
  std::vector<std::string> journal;
  std::function<void()> Note(std::string what) {
    return [this, what] { journal.push_back(what + "@" + std::to_string(engine.time().time)); };
  }
  Tween& To(float& v, float end, float duration) {
    return tweens.Float([&v] { return v; }, [&v](float x) { v = x; }, end, duration)
        .SetEase(Ease::Linear);
  }
};
}  // namespace

TEST_F(SequenceTest, TimelineOfAppendJoinIntervalAndCall) {
  Transform& door = NewTransform("door");
  float hint = 1, last = 0;
  Sequence& s =
      tweens.NewSequence()
          .Append(tweens.LocalMoveX(door, 1, 1).SetEase(Ease::Linear).OnComplete(Note("move")))
          .Join(To(hint, 0, 0.5f).OnComplete(Note("hint")))
          .AppendInterval(0.5f)
          .AppendCallback(Note("call"))
          .Append(To(last, 3, 0.5f).OnComplete(Note("last")))
          .OnComplete(Note("sequence"));
  // The joined hint shares the move's start and fits inside its 1 s, so it adds nothing: 1 + 0.5 +
  // 0.5 = 2.
  EXPECT_EQ(s.duration(), 2.0f);
  EXPECT_EQ(tweens.activeCount(), 1u);  // the parts run only as the sequence's
  Frames(2);                            // 0.5 s
  EXPECT_FLOAT_EQ(door.localPosition().x, 0.5f);
  EXPECT_EQ(hint, 0);
  Frames(3);  // 1.25 s: in the interval
  EXPECT_EQ(door.localPosition().x, 1);
  last = 1;   // the last part has not started: it will start from here
  Frames(2);  // 1.75 s
  // The last part runs from 1.5 s to 2 s, so at 1.75 s it is half way from 1 to 3. Had it read its
  // start when appended, it would be at 1.5.
  EXPECT_FLOAT_EQ(last, 2);
  Frames(1);
  EXPECT_EQ(last, 3);
  EXPECT_EQ(journal, (std::vector<std::string>{"hint@0.500000", "move@1.000000", "call@1.500000",
                                               "last@2.000000", "sequence@2.000000"}));
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(SequenceTest, OneBigStepPlaysPartsInOrder) {
  float v = 0;
  std::vector<float> startsRead;
  auto part = [&](float end) -> Tween& {
    return tweens.Float(
        [&] {
          // Logging each read shows both when and how often a part asks for its start: once each,
          // after the part before it has written its end value.
          startsRead.push_back(v);
          return v;
        },
        [&](float x) { v = x; }, end, 0.5f);
  };
  tweens.NewSequence()
      .Append(part(1).OnComplete(Note("a")))
      .AppendCallback(Note("b"))
      .Append(part(5).OnComplete(Note("c")))
      .Append(part(2).OnComplete(Note("d")))
      .OnComplete(Note("end"));
  // One 10 s step covers the whole 1.5 s timeline, so each part has to start and finish in turn
  // within a single advance.
  Frames(1, 10);
  EXPECT_EQ(v, 2);
  EXPECT_EQ(startsRead, (std::vector<float>{0, 1, 5}));
  ASSERT_EQ(journal.size(), 5u);
  // Just the first letter of each entry is compared, leaving the times out; "end" supplies the
  // "e".
  for (size_t i = 0; i < journal.size(); ++i)
    EXPECT_EQ(journal[i][0], std::string("abcde")[i]) << journal[i];
}

TEST_F(SequenceTest, NestedSequencesDelaysAndTheirOwnTime) {
  engine.SetPaused(true);  // only the unscaled sequence moves
  float v = 0;
  // A part's own delay does take up room on the timeline: 0.5 s of waiting plus 0.5 s of movement
  // makes the inner sequence 1 s long. It is not set unscaled itself, yet it moves while paused
  // because the outer sequence drives it.
  Sequence& inner = tweens.NewSequence().Append(To(v, 1, 0.5f).SetDelay(0.5f));
  Sequence& outer = tweens.NewSequence()
                        .Append(inner)
                        .AppendCallback(Note("after inner"))
                        .SetDelay(0.25f)
                        .SetUnscaled()
                        .OnComplete(Note("outer"));
  EXPECT_EQ(outer.duration(), 1.0f);  // its delay is not part of it
  Frames(3);                          // 0.75 s: 0.5 s into the sequence
  EXPECT_EQ(v, 0);
  Frames(1);
  EXPECT_FLOAT_EQ(v, 0.5f);
  EXPECT_TRUE(journal.empty());
  Frames(1);
  EXPECT_EQ(v, 1);
  // The journal stamps scaled time, which stands still while paused, so both entries read 0.
  EXPECT_EQ(journal, (std::vector<std::string>{"after inner@0.000000", "outer@0.000000"}));
}

TEST_F(SequenceTest, APartWhoseTargetDiesDoesNotStallTheSequence) {
  Object* doomed = engine.world().CreateObject("doomed");
  float v = 0;
  tweens.NewSequence()
      .Append(tweens.LocalMoveY(doomed->transform(), 2, 1).OnComplete(Note("move")))
      .Append(To(v, 1, 0.5f).OnComplete(Note("next")))
      .OnComplete(Note("sequence"));
  Frames(1);
  engine.world().DestroyImmediate(doomed);
  // The dead move keeps its 1 s slot, so the next part still runs from 1 s to 1.5 s, which is the
  // sixth frame. The move's own action is not called.
  Frames(5);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"next@1.500000", "sequence@1.500000"}));
}

TEST_F(SequenceTest, StoppingASequenceEndsItsPartsSilently) {
  float v = 0;
  Tween& running = To(v, 1, 1).OnComplete(Note("running"));
  Tween& waiting = To(v, 2, 1).OnComplete(Note("waiting"));
  // Handles are used to watch the parts because they turn false once the sequence is stopped.
  Handle<Tween> runningPart(&running), waitingPart(&waiting);
  Sequence& s = tweens.NewSequence().Append(running).Append(waiting).OnComplete(Note("seq"));
  Frames(1);
  s.Stop();
  EXPECT_FALSE(runningPart);
  EXPECT_FALSE(waitingPart);
  // These 3 s outlast the 2 s timeline, so a part that was still running would move v away from
  // the 0.25 it reached in the first frame.
  Frames(12);
  EXPECT_EQ(v, 0.25f);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(tweens.activeCount(), 0u);
}
