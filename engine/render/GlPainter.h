#pragma once
// The 2D layer on the graphics backend: every shape, glyph and image of a
// frame goes into one vertex batch, drawn when the clip rectangle or the
// image changes, when the batch is full, and at End(). Each batch is drawn
// by a program with only what its quads need (rounded or outlined boxes,
// glyphs, an image), since a software rasteriser pays for every feature of
// a program at every pixel; a large quad that needs less than its batch
// (a dimming layer over the screen, a panel) gets a batch of its own.
#include <memory>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Painter.h"
#include "engine/render/ShaderProgram.h"

namespace nocta {

class GlPainter : public Painter {
 public:
  explicit GlPainter(const Font& font);  // needs the graphics context
  ~GlPainter() override;

  // Draws into the currently bound target of width × height pixels.
  void Begin(int width, int height);
  void End();
  int drawCalls() const { return drawCalls_; }
  GlyphAtlas& atlas() { return atlas_; }

  Vec2 size() const override { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  void FillRect(const Rect& r, Color c, float cornerRadius = 0) override;
  void StrokeRect(const Rect& r, Color c, float thickness, float cornerRadius = 0) override;
  void DrawImage(const Rect& r, RenderTexture& image, Color tint = {1, 1, 1, 1}) override;
  void PushClip(const Rect& r) override;
  void PopClip() override;
  void DrawText(const Rect& r, std::string_view utf8, const TextStyle& style) override;
  Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float maxWidth) override;

 private:
  struct Corners {
    float x0, y0, x1, y1;
  };
  void Box(const Rect& r, Color c, float radius, float outline);
  // What a quad needs of its program (bits).
  enum Needs { kShapes = 1, kGlyphs = 2, kImages = 4, kAllNeeds = 8 };
  void Push(Corners at, Corners uv, Color c, Vec2 centre, const float shape[4], float mode,
            int needs);
  ShaderProgram& ProgramFor(int needs);
  void Flush();
  void ApplyClip();

  static constexpr int kMaxQuads = 16383;  // four vertices each, 16-bit indices
  static constexpr int kFloatsPerVertex = 15;

  const Font& font_;
  GlyphAtlas atlas_;
  std::unique_ptr<ShaderProgram> programs_[kAllNeeds];
  int projection_[kAllNeeds] = {};
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  std::vector<float> batch_;
  int quads_ = 0;
  unsigned image_ = 0;  // texture of the images in the batch
  std::vector<Rect> clips_;
  int width_ = 0, height_ = 0;
  int drawCalls_ = 0;
  int needs_ = 0;  // of the quads in the batch
  bool largeInBatch_ = false;
};

}  // namespace nocta
