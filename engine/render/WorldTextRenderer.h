#pragma once
// Texts placed in the world (Text.h says how they sit and what their
// fields mean there). Each is laid out like the interface's texts, at a
// raster size a little above the one it covers on screen, so the glyphs,
// taken from the interface's atlas and filtered, are never stretched and
// shrink by at most half; all of a camera's texts go in one draw.
#include <vector>

#include "engine/render/Matrix4.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ShaderProgram.h"

namespace nocta {

class Font;
class GlyphAtlas;

class WorldTextRenderer {
 public:
  // Needs the graphics context; `atlas` must outlive it.
  WorldTextRenderer(const Font& font, GlyphAtlas& atlas);
  ~WorldTextRenderer();
  WorldTextRenderer(const WorldTextRenderer&) = delete;
  WorldTextRenderer& operator=(const WorldTextRenderer&) = delete;

  struct View {
    Matrix4 viewProj;
    Vec3 eye;
    float pixelsPerMetre = 0;  // on screen, of something 1 m ahead
    Vec3 fogColor, fog;        // as the lit shader takes them
    float exposure = 1;
  };
  // Into the bound target over the depth already there, blended; leaves
  // blending on and depth writes off. Returns the number of draws (0 or 1).
  int Draw(const std::vector<TextItem>& texts, const Camera& camera, const View& view);

  // The raster size, in whole pixels, for a text whose em covers
  // `screenPixels`: one of a few steps, so a text walked past does not
  // fill the atlas with every size in between.
  static int RasterSize(float screenPixels);

 private:
  void Gather(const std::vector<TextItem>& texts, const Camera& camera, const View& view);

  const Font& font_;
  GlyphAtlas& atlas_;
  ShaderProgram program_;
  int viewProj_, cameraPos_, fogColor_, fog_, exposure_;
  unsigned vao_ = 0, vbo_ = 0, sampler_ = 0;
  std::vector<float> batch_;  // six vertices a glyph
  int vertices_ = 0;
};

}  // namespace nocta
