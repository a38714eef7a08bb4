#pragma once
// Types a text letter by letter into a setter over its duration.
//
// Letters are Unicode code points, so Japanese text types one character at a
// time, never a broken byte sequence. Rich-text tags (<color=red>,
// <color=#ff0000>, </color>) are never typed: an opening tag appears with
// the first letter it colours and a closing tag right after the last, so
// every partial text is a prefix of the full text, cut between letters and
// outside tags. The setter is called only when the visible text changes;
// the first call hands over what is typed by then (nothing, early on).
//
// Typing runs at an even pace (linear easing) unless told otherwise.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"

namespace nocta {

// Where a text may be cut while it types: entry k is the bytes shown once
// k letters are typed (so the text has size() - 1 letters).
std::vector<uint32_t> LetterCuts(const std::string& text);

class TextTween : public Tween {
 public:
  using Setter = std::function<void(const std::string&)>;
  TextTween(Setter setter, std::string text, float duration);

  // Number of letters the text types (tags excluded).
  size_t letterCount() const { return cuts_.size() - 1; }
  // The text shown once `letters` letters are typed.
  std::string Prefix(size_t letters) const;

 protected:
  bool Apply(float p) override;

 private:
  Setter setter_;
  std::string text_;
  std::vector<uint32_t> cuts_;  // cuts_[k]: bytes shown after k letters
  size_t shown_ = SIZE_MAX;     // letters last handed to the setter
};

}  // namespace nocta
