// Tone-based shading: each surface between the cool and the warm colour by
// how it faces the light (cool facing away, warm facing it). A tone's alpha
// is how much of the surface's own colour shows through it; _TonePower (0
// ... 1) blends the toned picture over the camera's. Where the camera drew
// nothing the picture stays as it is.
uniform vec4 _ColorWarm;
uniform vec4 _ColorCool;
uniform float _TonePower;
uniform vec4 _LightDir;  // towards the light, view space

void main() {
  vec4 src = texture(uSource, vUv);
  vec4 dn = texture(uDepthNormals, vUv);
  if (dn.a > 0.998) {
    fragColor = src;
    return;
  }
  vec3 n = normalize(dn.rgb * 2.0 - 1.0);
  vec3 l = _LightDir.xyz / max(length(_LightDir.xyz), 1e-4);
  float t = dot(n, l) * 0.5 + 0.5;
  vec4 tone = mix(_ColorCool, _ColorWarm, t);
  vec3 toned = clamp(tone.rgb + src.rgb * tone.a, 0.0, 1.0);
  fragColor = vec4(mix(src.rgb, toned, clamp(_TonePower, 0.0, 1.0)), src.a);
}
