#include "engine/ui/Text.h"

namespace nocta {

void Text::Describe(TypeBuilder<Text>& t) {
  t.field("text", &Text::text_)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("alignment", &Text::alignment)
      .field("richText", &Text::richText)
      .field("wrap", &Text::wrap);
}

}  // namespace nocta
