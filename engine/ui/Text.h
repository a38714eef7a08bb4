#pragma once
// A text widget. Rich text understands <color=name|#rrggbb>...</color>.
//
// Under a canvas it is laid out in its element's rectangle (UiLayout.h).
// On an object under no canvas it is drawn in the 3D world instead, by
// every camera that sees the object's layer:
//   - flat in the object's x-y plane, read from the object's -z side (by
//     a camera looking along the object's +z): local x runs along the
//     line, local y up. Seen from behind it is not drawn. So a text on the
//     front of a thing that faces -z (furniture, a figure's face) needs no
//     rotation of its own;
//   - `fontSize` is in millimetres (the em square: 48 gives digits about
//     3.5 cm tall), times the object's world scale;
//   - `alignment` says which point of the text sits at the object's
//     origin (4, the default: the middle of the text; 0 its top-left);
//   - lines break only at explicit breaks (`wrap` does not apply);
//   - unlit (its colour as given, through the fog) and depth-tested, so
//     walls in front of it hide it; it writes no depth, and see-through
//     meshes are drawn over it.
//
// `text` is written in Japanese, by scenes and code alike; what is drawn is
// shown(): that text in the game's text language (engine/core/TextTable.h),
// looked up as it is drawn, so a change of language shows at once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class Text : public Component {
  NOCTA_COMPONENT(Text)
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string t) {
    text_ = std::move(t);
    whole_.clear();
  }
  // A line being typed letter by letter (TextTween): `typed` is the part
  // shown so far of `whole`. In another language the same share of the
  // translated line shows.
  void SetTyping(std::string typed, std::string whole) {
    text_ = std::move(typed);
    whole_ = std::move(whole);
  }
  // What the player sees: the text in the current text language.
  std::string shown() const;

  float fontSize = 32;
  Color color{1, 1, 1, 1};
  int alignment = 4;  // 0..8: rows top, middle, bottom × columns left, centre, right
  bool richText = true;
  bool wrap = true;

 private:
  std::string text_;
  std::string whole_;  // while typing: the whole line
};

}  // namespace nocta
