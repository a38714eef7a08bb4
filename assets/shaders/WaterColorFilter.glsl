// The watercolour look in three passes, picked by number: 0 wobbles the
// picture by a noise texture, 1 darkens its edges, 2 lays one paper layer
// over it (run once per layer).
uniform sampler2D _WobbTex;
uniform float _WobbScale;
uniform float _WobbPower;
uniform float _EdgeSize;
uniform float _EdgePower;
uniform sampler2D _PaperTex;
uniform float _PaperScale;
uniform float _PaperPower;

// Coordinates that tile a texture `scale` times up the picture, keeping
// its pixels square on a wide picture.
vec2 tiled(float scale) {
  return vec2(vUv.x * uTexel.y / uTexel.x, vUv.y) * scale;
}

float luma(vec2 uv) {
  return dot(texture(uSource, uv).rgb, vec3(0.299, 0.587, 0.114));
}

#pass wobble
// The noise's red and green push each pixel up to _WobbPower of the
// picture's height.
void main() {
  vec2 d = texture(_WobbTex, tiled(_WobbScale)).rg * 2.0 - 1.0;
  fragColor = texture(uSource, vUv + d * _WobbPower);
}

#pass edge
// The brightness gradient over _EdgeSize pixels, times _EdgePower, takes
// that much of the colour away.
void main() {
  vec2 o = uTexel * _EdgeSize;
  vec4 c = texture(uSource, vUv);
  float gx = luma(vUv + vec2(o.x, 0.0)) - luma(vUv - vec2(o.x, 0.0));
  float gy = luma(vUv + vec2(0.0, o.y)) - luma(vUv - vec2(0.0, o.y));
  float edge = clamp(length(vec2(gx, gy)) * _EdgePower, 0.0, 1.0);
  fragColor = vec4(c.rgb * (1.0 - edge), c.a);
}

#pass paper
// The paper's grain, centred on mid-grey, brightens and darkens the colour
// by up to _PaperPower / 2.
void main() {
  vec4 c = texture(uSource, vUv);
  float p = texture(_PaperTex, tiled(_PaperScale)).r;
  fragColor = vec4(clamp(c.rgb * (1.0 + (p - 0.5) * _PaperPower), 0.0, 1.0), c.a);
}
