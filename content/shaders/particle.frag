// A soft round sprite. Additive sprites are made brighter than white so that bloom catches them.
in vec2 vCorner;
in vec4 vColor;

uniform float uBrightness;

layout(location = 0) out vec4 fragColor;

void main() {
  float falloff = 1.0 - smoothstep(0.2, 1.0, length(vCorner));
  vec3 color = pow(max(vColor.rgb, vec3(0.0)), vec3(2.2)) * uBrightness;
  fragColor = vec4(color, vColor.a * falloff);
}
