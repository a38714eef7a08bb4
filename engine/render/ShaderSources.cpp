#include "engine/render/ShaderSources.h"

#include "engine/render/ToneCurve.h"

namespace nocta::shaders {

// Both lit shaders are compiled in variants (ShaderProgram prepends the
// defines): PATTERN 0 none, 1 wood, 2 wallpaper, 3 tiles; POINT_LIGHTS 0 ...
// 4; LIT 0 or 1; BAKED 1 takes the light from each vertex (a static mesh
// of a light bake), PROBE 1 from six colours by the face's direction (a
// moving mesh in a baked scene): neither loops over lamps per pixel, and
// with either EXPOSED 1 says the pass has an exposure. A software
// rasteriser runs every branch of a shader for every pixel, so nothing a
// draw does not need is in its program: the light loop has a constant
// count and unrolls, only one pattern is compiled in, and the tone curve
// has no plain-gamma branch where light is baked.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec3 uAmbient;
uniform vec3 uDirDirection;
uniform vec3 uDirColor;
// Only what the fragment shader reads is passed on: a software rasteriser
// interpolates every output for every pixel.
#if BAKED
layout(location = 3) in vec3 aLight;
out vec3 vBaked;
// Baked meshes are cut into cells under a metre, over which the distance to
// the eye is close to linear: the fog's ramp is worked out per vertex and
// only clamped per pixel.
uniform vec3 uCameraPos;
uniform vec3 uFog;
out float vFogRamp;
#if PATTERN > 0
layout(location = 2) in vec2 aUv;  // the pattern's coordinates, baked
#endif
#else
out vec3 vWorld;  // for the fog and the lamps, per pixel
#endif
// Faces are flat: one normal per face, so nothing to interpolate.
#if POINT_LIGHTS > 0
flat out vec3 vNormal;
#endif
#if LIT && !BAKED
flat out vec3 vSteady;  // ambient and sun (or the probe), the same all over a face
#endif
#if PROBE
// The light from +x, -x, +y, -y, +z, -z where the object stands.
uniform vec3 uCube[6];
#endif
#if PATTERN > 0
uniform float uPatternScale;
out vec2 vUv;
// The two in-plane axes of the face, in metres of the object's frame.
vec2 faceCoords(vec3 p, vec3 n) {
  vec3 a = abs(n);
  if (a.y >= a.x && a.y >= a.z) return p.xz;
  if (a.x >= a.z) return p.zy;
  return p.xy;
}
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormalMatrix * aNormal);
#if POINT_LIGHTS > 0
  vNormal = n;
#endif
#if LIT && PROBE
  vec3 sq = n * n;
  vSteady = sq.x * (n.x >= 0.0 ? uCube[0] : uCube[1]) + sq.y * (n.y >= 0.0 ? uCube[2] : uCube[3]) +
            sq.z * (n.z >= 0.0 ? uCube[4] : uCube[5]);
#elif LIT && !BAKED
  vSteady = uAmbient + uDirColor * max(dot(n, -uDirDirection), 0.0);
#endif
#if BAKED
  vBaked = aLight;
  vFogRamp = (length(world.xyz - uCameraPos) - uFog.x) * uFog.y;
#else
  vWorld = world.xyz;
#endif
#if PATTERN > 0 && BAKED
  vUv = aUv / uPatternScale;
#elif PATTERN > 0
  vUv = faceCoords(aPosition, aNormal) / uPatternScale;
#endif
  gl_Position = uViewProj * world;
}
)";

// Scene light is linear; a pixel leaves through the exposure, a filmic
// curve (a soft toe that keeps dark rooms readable, a shoulder that never
// reaches white, however bright) and a square root for display: the
// inverse of squaring content colours on the CPU. An exposure of 0 is a
// scene without baked light: plain gamma, as its lamps were tuned for.
const std::string& ToneCurveSource() {
  static const std::string source = [] {
    auto f = [](float v) { return std::to_string(v); };
    return "uniform float uExposure;\n"
           "vec3 toneCurve(vec3 x) {\n"
           "#ifndef EXPOSED\n"
           "  if (uExposure <= 0.0) return sqrt(max(x, vec3(0.0)));\n"
           "#endif\n"
           "  x = max(x * uExposure, vec3(0.0));\n"
           "  return sqrt(x * (x + " +
           f(ToneCurve::kToe) + ") / (x * (x + " + f(ToneCurve::kShoulder) + ") + " +
           f(ToneCurve::kBlack) +
           "));\n"
           "}\n";
  }();
  return source;
}

const char* const kLitFragment = R"(
#if BAKED
in vec3 vBaked;
in float vFogRamp;
#else
in vec3 vWorld;
uniform vec3 uCameraPos;
#endif
#if POINT_LIGHTS > 0
flat in vec3 vNormal;
#endif
#if LIT && !BAKED
flat in vec3 vSteady;
#endif
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uFogColor;
uniform vec3 uFog;
#if POINT_LIGHTS > 0
// xyz the light's place, w 1 / range²; rgb its colour times intensity.
uniform vec4 uPointPos[POINT_LIGHTS];
uniform vec4 uPointColor[POINT_LIGHTS];
#endif
#if PATTERN > 0
in vec2 vUv;
uniform vec3 uPatternColor;
float hash(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}
#endif
layout(location = 0) out vec4 fragColor;

#if PATTERN == 1
// Boards one repeat wide and four long, staggered per row, with grain.
vec3 pattern(vec2 t, vec3 a, vec3 b) {
  float row = floor(t.y);
  float along = t.x + hash(vec2(row, 7.0)) * 4.0;
  float board = floor(along * 0.25);
  float h = hash(vec2(row, board));
  float across = t.y - row;
  float grain = sin(across * 31.0 + sin(along * 2.3 + h * 6.28) * 2.0 + h * 17.0) * 0.5 + 0.5;
  vec3 c = mix(a, b, grain * 0.45 + h * 0.35);
  float end = fract(along * 0.25);
  float edge = min(min(across, 1.0 - across), min(end, 1.0 - end) * 4.0);
  float w = max(fwidth(t.y), 0.015);
  return c * mix(0.35, 1.0, smoothstep(w, 2.0 * w + 0.02, edge));
}
#elif PATTERN == 2
// Thin vertical stripes with a small diamond between them. Both edges are
// the same smoothstep over the same width, which only rises, so the nearer
// of the two is one smoothstep of the smaller distance.
vec3 pattern(vec2 t, vec3 a, vec3 b) {
  float x = abs(fract(t.x) - 0.5);
  float w = max(fwidth(t.x), 0.01);
  float stripe = 0.5 - x - 0.035;
  float diamond = x + abs(fract(t.y * 0.5) - 0.5) * 0.6 - 0.09;
  return mix(a, b, 1.0 - smoothstep(0.0, w, min(stripe, diamond)));
}
#elif PATTERN == 3
// Square tiles with grout in the second colour.
vec3 pattern(vec2 t, vec3 a, vec3 b) {
  vec2 f = fract(t);
  float edge = min(min(f.x, 1.0 - f.x), min(f.y, 1.0 - f.y));
  float w = max(max(fwidth(t.x), fwidth(t.y)), 0.01);
  float grout = 1.0 - smoothstep(0.03, 0.03 + w, edge);
  return mix(a * (0.88 + 0.24 * hash(floor(t))), b, grout);
}
#endif

void main() {
  vec3 albedo = uColor.rgb;
#if PATTERN > 0
  albedo = pattern(vUv, albedo, uPatternColor);
#endif
#if LIT && BAKED
  vec3 light = vBaked;
#elif LIT
  vec3 light = vSteady;
#endif
#if LIT
#if POINT_LIGHTS > 0
  // Light::Falloff in squared distances: x² = d² / range², so the only
  // root is the one that normalises the direction to the light.
  for (int i = 0; i < POINT_LIGHTS; ++i) {
    vec3 toLight = uPointPos[i].xyz - vWorld;
    float d2 = dot(toLight, toLight);
    float x2 = d2 * uPointPos[i].w;
    float window = clamp(1.0 - x2 * x2, 0.0, 1.0);
    float lambert = max(dot(vNormal, toLight), 0.0) * inversesqrt(max(d2, 1e-8));
    light += uPointColor[i].rgb * (window * window / (1.0 + 25.0 * x2) * lambert);
  }
#endif
  vec3 color = albedo * light;
#else
  vec3 color = albedo;
#endif
  color += uEmission;
#if BAKED
  float fog = clamp(vFogRamp, 0.0, 1.0) * uFog.z;
#else
  float fog = clamp((length(vWorld - uCameraPos) - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
#endif
  color = mix(color, uFogColor, fog);
  fragColor = vec4(toneCurve(color), uColor.a);
}
)";

const char* const kWorldTextVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
  vWorld = aPosition;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Colours arrive linear, like the lit shader's, so the fog and the tone
// curve (prepended) treat them alike.
const char* const kWorldTextFragment = R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec3 uFog;
layout(location = 0) out vec4 fragColor;
void main() {
  float coverage = texture(uAtlas, vUv).r;
  float fog = clamp((length(vWorld - uCameraPos) - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
  vec3 color = mix(vColor.rgb, uFogColor, fog);
  fragColor = vec4(toneCurve(color), vColor.a * coverage);
}
)";

const char* const kPanelVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in float aMode;
uniform mat4 uProjection;
out vec2 vUv;
flat out vec4 vColor;
out vec2 vLocal;
flat out vec4 vShape;
flat out float vMode;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vShape = aShape;
  vMode = aMode;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Modes: 0 a box of half size vShape.xy with corner radius vShape.z
// (filled, or an outline vShape.w wide), 1 a glyph from the atlas, 2 an
// image, 3 a plain rectangle on whole pixels. Box edges are anti-aliased
// over about one pixel. SHAPES, GLYPHS and IMAGES (0 or 1) say which of
// the first three a batch has: a software rasteriser runs every branch for
// every pixel, so what a batch lacks is left out. What is the same over a
// quad is flat, so it costs no interpolation.
const char* const kPanelFragment = R"(
in vec2 vUv;
flat in vec4 vColor;
in vec2 vLocal;
flat in vec4 vShape;
flat in float vMode;
uniform sampler2D uAtlas;
uniform sampler2D uImage;
layout(location = 0) out vec4 fragColor;
#if SHAPES
float roundBox(vec2 p, vec2 halfSize, float r) {
  vec2 q = abs(p) - halfSize + vec2(r);
  return length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
}
#endif
void main() {
  // Sampled before branching: the mode changes between neighbouring pixels
  // at a quad's edge, where implicit derivatives need uniform control flow.
#if GLYPHS
  float glyph = texture(uAtlas, vUv).r;
#else
  float glyph = 1.0;
#endif
#if IMAGES
  vec4 image = texture(uImage, vUv);
#else
  vec4 image = vec4(1.0);
#endif
  vec4 color = vColor;
#if SHAPES
  if (vMode < 0.5) {
    float d = roundBox(vLocal, vShape.xy, vShape.z);
    float coverage = clamp(0.5 - d, 0.0, 1.0);
    if (vShape.w > 0.0) coverage *= clamp(0.5 + d + vShape.w, 0.0, 1.0);
    color.a *= coverage;
  }
#endif
#if GLYPHS
  if (vMode > 0.5 && vMode < 1.5) color.a *= glyph;
#endif
#if IMAGES
  if (vMode > 1.5 && vMode < 2.5) color *= image;
#endif
  fragColor = color;
}
)";

const char* const kFullscreenVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kCopyFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(uSource, vUv); }
)";

const char* const kFilterPrologue = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uTime;
uniform sampler2D uDepthNormals;
layout(location = 0) out vec4 fragColor;
)";

// uViewRot turns world directions into view space (x right, y up, z towards
// the viewer); uDepth is the camera's position, its forward over the far
// plane's distance, so dot(world - eye, forward) / far is one product.
const char* const kDepthNormalsVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform mat3 uViewRot;
uniform vec3 uEye;
uniform vec3 uDepthAxis;
flat out vec3 vNormal;
out float vDepth;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vNormal = normalize(uViewRot * normalize(uNormalMatrix * aNormal));
  vDepth = dot(world.xyz - uEye, uDepthAxis);
  gl_Position = uViewProj * world;
}
)";

const char* const kDepthNormalsFragment = R"(
flat in vec3 vNormal;
in float vDepth;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(vNormal * 0.5 + 0.5, clamp(vDepth, 0.0, 0.996)); }
)";

}  // namespace nocta::shaders
