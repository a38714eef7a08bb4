#pragma once
// Draws one generated mesh (see MeshBuilder for what `size` means for each
// kind) with a flat-shaded material: a base colour (alpha below 1 draws it
// see-through, after the solid objects), light it gives off by itself, and
// an optional pattern computed per pixel in the object's own frame, so a
// pattern moves with its object and keeps its scale in metres.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/NamedEnum.h"

namespace nocta {

enum class Pattern {
  kNone,
  kWood,       // planks along the longest horizontal axis, with grain
  kWallpaper,  // vertical stripes with a small repeating motif
  kTiles,      // square tiles with grout lines
};

class MeshRenderer : public Component {
  NOCTA_COMPONENT(MeshRenderer)
 public:
  MeshKind mesh = MeshKind::kBox;
  Vec3 size{1, 1, 1};
  int segments = 16;
  Color color{0.8f, 0.8f, 0.8f, 1};
  Color emission{0, 0, 0, 1};  // added unlit; its alpha is ignored
  Pattern pattern = Pattern::kNone;
  Color patternColor{0.5f, 0.5f, 0.5f, 1};  // the pattern's second colour
  float patternScale = 1;                   // metres per repeat
  bool lit = true;                          // false: colour and emission only

  // Set by a LightBake over this object when it does not move: the mesh
  // with its light per vertex, drawn in place of the lamps' light.
  std::shared_ptr<const BakedMesh> baked;
};

}  // namespace nocta

NOCTA_NAMED_ENUM(nocta::MeshKind, "box", "sphere", "cylinder", "capsule", "plane", "quad")
NOCTA_NAMED_ENUM(nocta::Pattern, "none", "wood", "wallpaper", "tiles")
