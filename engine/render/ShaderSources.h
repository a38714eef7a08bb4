#pragma once
// The renderer's shaders, written in the common subset of GLSL 3.30 and
// GLSL ES 3.00 (ShaderProgram adds the version and precision lines):
// explicit attribute and output locations, no implicit int-to-float
// conversions, constant loop bounds, no texture binding layouts.
#include <string>

namespace nocta::shaders {

// toneCurve(linear) for display, by uExposure (ToneCurve.h); prepended to
// the lit fragment shaders.
const std::string& ToneCurveSource();

extern const char* const kLitVertex;          // meshes: world position and normals
extern const char* const kLitFragment;        // flat lighting, patterns, fog
extern const char* const kWorldTextVertex;    // glyph quads placed in the world
extern const char* const kWorldTextFragment;  // atlas coverage, fog; unlit
extern const char* const kPanelVertex;        // the 2D layer
extern const char* const kPanelFragment;      // rounded boxes, outlines, glyphs, images
extern const char* const kFullscreenVertex;   // one triangle over the viewport
extern const char* const kCopyFragment;
extern const char* const kFilterPrologue;        // what a screen filter's body can use
extern const char* const kDepthNormalsVertex;    // meshes: view-space normal and distance
extern const char* const kDepthNormalsFragment;  // packed as Shader.h describes

}  // namespace nocta::shaders
