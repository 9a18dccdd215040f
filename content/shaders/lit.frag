// Lit surfaces: one directional light with a filtered shadow map, sky/ground ambient, a
// Blinn-Phong highlight and squared exponential fog. Colours arrive as authored (sRGB) and are
// lit in linear space; the result stays linear for the post pass. With VERTEX_LIGHTING the vertex
// stage has lit the surface already and only the picture and the fog are left per pixel.
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;

uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uEmissionIntensity;
uniform float uSmoothness;
uniform sampler2D uTexture;
uniform int uUnlit;

uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;

uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform mat4 uLightMatrix;
uniform float uShadowStrength;
uniform float uShadowBias;
uniform float uShadowTexel;
uniform float uShadowNormalOffset;
uniform int uShadowTaps;
uniform float uShadowDistance;

layout(location = 0) out vec4 fragColor;

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }

float ShadowSample(vec3 coord, vec2 offset) {
  return texture(uShadowMap, vec3(coord.xy + offset * uShadowTexel, coord.z));
}

float Lit(vec3 normal) {
  if (uShadows == 0) {
    return 1.0;
  }
  // Push the look-up point off the surface along its normal: less acne on steep faces.
  vec4 clip = uLightMatrix * vec4(vWorldPosition + normal * uShadowNormalOffset, 1.0);
  vec3 coord = clip.xyz / clip.w * 0.5 + 0.5;
  if (coord.x <= 0.0 || coord.x >= 1.0 || coord.y <= 0.0 || coord.y >= 1.0 || coord.z >= 1.0) {
    return 1.0;
  }
  coord.z -= uShadowBias;
  float light = 0.0;
  if (uShadowTaps >= 9) {
    for (int y = -1; y <= 1; ++y) {
      for (int x = -1; x <= 1; ++x) {
        light += ShadowSample(coord, vec2(float(x), float(y)));
      }
    }
    light /= 9.0;
  } else if (uShadowTaps >= 4) {
    light = 0.25 * (ShadowSample(coord, vec2(-0.5, -0.5)) + ShadowSample(coord, vec2(0.5, -0.5)) +
                    ShadowSample(coord, vec2(-0.5, 0.5)) + ShadowSample(coord, vec2(0.5, 0.5)));
  } else {
    light = ShadowSample(coord, vec2(0.0));
  }
  // Fade out toward the shadow distance instead of ending at a hard edge.
  float distanceToCamera = length(vWorldPosition - uCameraPosition);
  float fade = clamp((uShadowDistance - distanceToCamera) / (uShadowDistance * 0.2), 0.0, 1.0);
  return mix(1.0, mix(1.0, light, uShadowStrength), fade);
}

#ifdef VERTEX_LIGHTING
in vec3 vLight;

void main() {
  vec4 albedo = texture(uTexture, vUv) * uColor;
  vec3 color = ToLinear(albedo.rgb) * vLight + ToLinear(uEmission) * uEmissionIntensity;
  if (uUnlit == 0) {
    float distanceToCamera = length(vWorldPosition - uCameraPosition) * uFogDensity;
    color = mix(ToLinear(uFogColor), color, exp(-distanceToCamera * distanceToCamera));
  }
  fragColor = vec4(color, albedo.a);
}
#else
void main() {
  vec4 albedo = texture(uTexture, vUv);
  albedo.rgb = ToLinear(albedo.rgb * uColor.rgb);
  float alpha = albedo.a * uColor.a;
  if (uUnlit != 0) {
    fragColor = vec4(albedo.rgb + ToLinear(uEmission) * uEmissionIntensity, alpha);
    return;
  }
  vec3 normal = normalize(vNormal);
  if (!gl_FrontFacing) {
    normal = -normal;
  }
  vec3 toCamera = normalize(uCameraPosition - vWorldPosition);
  float diffuse = max(dot(normal, uToLight), 0.0);
  float shadow = diffuse > 0.0 ? Lit(normal) : 1.0;

  vec3 ambient = mix(ToLinear(uAmbientGround), ToLinear(uAmbientSky), normal.y * 0.5 + 0.5);
  vec3 halfway = normalize(uToLight + toCamera);
  float exponent = exp2(uSmoothness * 10.0 + 1.0);
  float specular = pow(max(dot(normal, halfway), 0.0), exponent) * uSmoothness * step(0.0, diffuse);

  vec3 sun = ToLinear(uLightColor);
  vec3 color = albedo.rgb * (ambient + sun * diffuse * shadow) + sun * specular * shadow * 0.5;
  color += ToLinear(uEmission) * uEmissionIntensity;

  float distanceToCamera = length(vWorldPosition - uCameraPosition);
  float fog = exp(-pow(distanceToCamera * uFogDensity, 2.0));
  color = mix(ToLinear(uFogColor), color, fog);
  fragColor = vec4(color, alpha);
}
#endif
