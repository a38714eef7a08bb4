// Typing text: code points rather than bytes, rich-text tags kept whole,
// and the Text widget helper.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/ui/Text.h"

using namespace nocta;

namespace {
struct TextTyping : test::TweenFixture {
  std::vector<std::string> seen;
  // Each setter call adds an entry to `seen`, so a repeated call with unchanged text would show up
  // as a duplicate.
  TextTween& Type(std::string text, float duration) {
    return tweens.Make<TextTween>([this](const std::string& s) { seen.push_back(s); },
                                  std::move(text), duration);
  }
};
}  // namespace

TEST_F(TextTyping, JapaneseTypesOneCharacterAtATime) {
  Type("こんにちは", 1.25f);
  // Five letters in 1.25 s is one per 0.25 s frame. The first frame already shows a letter, so no
  // empty text is recorded.
  Frames(5);
  EXPECT_EQ(seen, (std::vector<std::string>{"こ", "こん", "こんに", "こんにち", "こんにちは"}));
}

TEST_F(TextTyping, SetterHearsEachLetterOnce) {
  Type("abc", 1);
  // The first 1/60 s is too short for a letter, so the setter hears the empty text first. Of 60
  // frames just four change the text, and the others must not call it.
  Frames(60, 1.0f / 60);
  EXPECT_EQ(seen, (std::vector<std::string>{"", "a", "ab", "abc"}));
}

TEST_F(TextTyping, PrefixesKeepTagsWhole) {
  struct Case {
    std::string text;
    size_t letters;
    std::vector<std::string> prefixes;  // after 0, 1, 2, ... letters
  };
  // Tags add nothing to the letter count. An opening tag waits for the letter after it, so two
  // letters of the second case give "日本" with no tag, while a closing tag comes along with the
  // letter before it.
  const Case cases[] = {
      {"<color=red>ab</color>c",
       3,
       {"", "<color=red>a", "<color=red>ab</color>", "<color=red>ab</color>c"}},
      {"日本<color=#ff0000>語</color>", 3, {"", "日", "日本", "日本<color=#ff0000>語</color>"}},
      {"a < b", 5, {"", "a", "a ", "a <", "a < ", "a < b"}},  // not a tag
      {"x<b>", 1, {"", "x<b>"}},                              // trailing tag ends the text
      {"\343ab", 3, {"", "\343", "\343a", "\343ab"}},         // a broken byte (0xE3) is a letter
      {"", 0, {""}},
  };
  for (const Case& c : cases) {
    // No frame is run here: the prefixes are asked for directly, by letter count.
    TextTween& t = Type(c.text, 1);
    EXPECT_EQ(t.letterCount(), c.letters) << c.text;
    for (size_t k = 0; k < c.prefixes.size(); ++k) EXPECT_EQ(t.Prefix(k), c.prefixes[k]) << c.text;
  }
}

TEST_F(TextTyping, EveryPartialTextIsWellFormed) {
  const std::string full =
      "扉は<color=red>開かない</color>。<color=#00ff00>鍵</color>を探せ<color=blue></color>!";
  Type(full, 2);
  // Twelve letters in 2 s is one every ten frames or so, slow enough that none is skipped.
  Frames(200, 1.0f / 60);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), full);
  for (const std::string& s : seen) {
    ASSERT_EQ(full.compare(0, s.size(), s), 0) << s;
    if (s.size() < full.size()) {
      // UTF-8 continuation bytes have 10 as their top two bits. If the first byte left out is one
      // of them, the cut split a character.
      EXPECT_NE(static_cast<unsigned char>(full[s.size()]) & 0xC0, 0x80) << "cut inside " << s;
    }
    size_t open = s.rfind('<');
    EXPECT_TRUE(open == std::string::npos || s.find('>', open) != std::string::npos)
        << "cut inside a tag: " << s;
  }
  // Every letter showed up on its own.
  EXPECT_EQ(seen.size(), 13u);  // 12 letters, after the empty start
}

TEST_F(TextTyping, TypesIntoATextWidgetUntilItIsDestroyed) {
  Object* o = engine.world().CreateObject("label");
  auto& label = o->AddComponent<Text>();
  label.SetText("old");
  int completions = 0;
  tweens.TypeText(label, "はい", 0.5f).OnComplete([&] { ++completions; });
  Frames(1);
  EXPECT_EQ(label.text(), "は");
  Frames(1);
  EXPECT_EQ(label.text(), "はい");
  EXPECT_EQ(completions, 1);

  tweens.TypeText(label, "いいえ", 1).OnComplete([&] { ++completions; });
  Frames(1);
  // The widget dies a quarter of the way through, and the frames after it run past the tween's 1
  // s, so the count stays at the 1 from the first text.
  engine.world().DestroyImmediate(o);
  Frames(4);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.activeCount(), 0u);
}
