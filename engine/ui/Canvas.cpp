#include "engine/ui/Canvas.h"

namespace nocta {

void Canvas::Describe(TypeBuilder<Canvas>& t) { t.field("sortOrder", &Canvas::sortOrder); }

}  // namespace nocta
