#pragma once
// A text widget. Rich text understands <color=name|#rrggbb>...</color>.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class Text : public Component {
  NOCTA_COMPONENT(Text)
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }

  float fontSize = 32;
  Color color{1, 1, 1, 1};
  int alignment = 4;  // 0..8: rows top, middle, bottom × columns left, centre, right
  bool richText = true;
  bool wrap = true;

 private:
  std::string text_;
};

}  // namespace nocta
