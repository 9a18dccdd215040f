// Bloom, step one: the light above the threshold, at a lower resolution.
in vec2 vUv;

uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uThreshold;

layout(location = 0) out vec4 fragColor;

void main() {
  vec3 sum = texture(uSource, vUv + uTexel * vec2(-0.5, -0.5)).rgb + texture(uSource, vUv + uTexel * vec2(0.5, -0.5)).rgb +
             texture(uSource, vUv + uTexel * vec2(-0.5, 0.5)).rgb + texture(uSource, vUv + uTexel * vec2(0.5, 0.5)).rgb;
  vec3 color = sum * 0.25;
  float brightness = max(color.r, max(color.g, color.b));
  // A soft knee, so that bloom fades in instead of switching on at the threshold.
  float knee = clamp((brightness - uThreshold * 0.5) / max(uThreshold, 1e-4), 0.0, 1.0);
  float contribution = max(brightness - uThreshold, 0.0) + knee * knee * uThreshold * 0.25;
  fragColor = vec4(color * contribution / max(brightness, 1e-4), 1.0);
}
