/*
 * Binds each of the widget's data members to a name in its type description, without further
 * behaviour.
 */
#include "engine/ui/Image.h"

namespace nocta {

void Image::Describe(TypeBuilder<Image>& t) {
  t.field("color", &Image::color)
      .field("cornerRadius", &Image::cornerRadius)
      .field("outline", &Image::outline)
      .field("outlineColor", &Image::outlineColor)
      .field("catchesTouches", &Image::catchesTouches);
}

}  // namespace nocta
