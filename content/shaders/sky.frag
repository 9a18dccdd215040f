// The sky: the sky colour overhead, the fog colour at the horizon and below (where fogged
// surfaces fade to), and the sun as a wide haze, a bright halo and a disc that blooms. Colours
// arrive as authored (sRGB); the result is linear like the lit surfaces.
in vec3 vDirection;

uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;

layout(location = 0) out vec4 fragColor;

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }

void main() {
  vec3 direction = normalize(vDirection);
  // The square root keeps the pale band near the horizon narrow, as in a clear sky.
  vec3 color = mix(ToLinear(uHorizonColor), ToLinear(uSkyColor), sqrt(max(direction.y, 0.0)));
  float toSun = max(dot(direction, uToLight), 0.0);
  float glow = pow(toSun, 8.0) * 0.2 + pow(toSun, 256.0) * 0.8 + smoothstep(0.9994, 0.9997, toSun) * 8.0;
  fragColor = vec4(color + ToLinear(uLightColor) * glow, 1.0);
}
