// The last pass over the 3D picture. With post-processing: exposure, bloom, filmic tone mapping
// and a vignette. Without: the linear picture clamped. Both end in display gamma.
in vec2 vUv;

uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform int uPostProcessing;
uniform int uBloomEnabled;
uniform float uExposure;
uniform float uBloomIntensity;
uniform float uVignette;

layout(location = 0) out vec4 fragColor;

vec3 Filmic(vec3 x) {
  // A close fit of the usual filmic curve: gentle toe, soft shoulder.
  return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

void main() {
  vec3 color = texture(uScene, vUv).rgb;
  if (uPostProcessing != 0) {
    color *= uExposure;
    if (uBloomEnabled != 0) {
      color += texture(uBloom, vUv).rgb * uBloomIntensity;
    }
    color = Filmic(color);
    vec2 fromCentre = vUv - 0.5;
    color *= 1.0 - uVignette * smoothstep(0.3, 0.85, length(fromCentre) * 1.4);
  } else {
    color = clamp(color, 0.0, 1.0);
  }
  fragColor = vec4(pow(color, vec3(1.0 / 2.2)), 1.0);
}
