#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/TextTable.h"
#include "engine/core/World.h"
#include "engine/tween/TextTween.h"

namespace nocta {

std::string Text::shown() const {
  const TextTable* table = object().world().services().Find<TextTable>();
  if (!table || table->language() == "ja") return text_;
  if (whole_.empty()) return table->Shown(text_);
  std::string translated = table->Shown(whole_);
  if (translated == whole_) return text_;
  // The same share of the line, so the translation finishes with it.
  const size_t typed = LetterCuts(text_).size() - 1, letters = LetterCuts(whole_).size() - 1;
  const std::vector<uint32_t> cuts = LetterCuts(translated);
  const size_t n = cuts.size() - 1;
  size_t k = typed >= letters ? n
                              : static_cast<size_t>(std::lround(static_cast<double>(n) * typed /
                                                                static_cast<double>(letters)));
  return translated.substr(0, cuts[std::min(k, n)]);
}

void Text::Describe(TypeBuilder<Text>& t) {
  t.field("text", &Text::text_)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("alignment", &Text::alignment)
      .field("richText", &Text::richText)
      .field("wrap", &Text::wrap);
}

}  // namespace nocta
