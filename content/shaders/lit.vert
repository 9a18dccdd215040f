// Lit surfaces: world-space position and normal for the fragment stage. With VERTEX_LIGHTING (the
// lowest quality level) the sun and the ambient light are worked out here, once a vertex instead
// of once a pixel: exact on flat faces, without the highlight, and without shadows.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aJoints;
layout(location = 4) in vec4 aWeights;

uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec2 uTiling;
// A skinned mesh is placed by its joints (mesh space to world); uModel is then the identity.
uniform int uSkinned;
uniform mat4 uJoints[MAX_JOINTS];
uniform int uBoxMapping;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;

#ifdef VERTEX_LIGHTING
// The colour of the vertex's part, for a mesh drawn in one call rather than one a part; white
// (the attribute unset) for every other mesh, whose part colour is in uColor.
layout(location = 5) in vec4 aPartColor;

uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uUnlit;

out vec3 vLight;  // what the albedo is multiplied by, linear

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }

void LightVertex(vec3 normal) {
  vec3 partColor = ToLinear(aPartColor.rgb);
  if (uUnlit != 0) {
    vLight = partColor;
    return;
  }
  vec3 ambient = mix(ToLinear(uAmbientGround), ToLinear(uAmbientSky), normal.y * 0.5 + 0.5);
  vLight = (ambient + ToLinear(uLightColor) * max(dot(normal, uToLight), 0.0)) * partColor;
}
#endif

mat4 SkinMatrix() {
  if (uSkinned == 0) {
    return mat4(1.0);
  }
  return aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)] +
         aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)];
}

// Texture coordinates in metres from the object's own axes at the size it is drawn: the two
// axes across the face (by its normal), with v running up the side faces.
vec2 BoxUv() {
  vec3 size = vec3(length(uModel[0].xyz), length(uModel[1].xyz), length(uModel[2].xyz));
  vec3 position = aPosition * size;
  vec3 across = abs(aNormal);
  if (across.x >= across.y && across.x >= across.z) {
    return position.zy;
  }
  return across.y >= across.z ? position.xz : position.xy;
}

void main() {
  mat4 skin = SkinMatrix();
  vec4 world = uModel * skin * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  // Bones turn and move but do not shear, so the blended matrix turns normals well enough.
  vNormal = mat3(uNormalMatrix) * (mat3(skin) * aNormal);
  vUv = (uBoxMapping != 0 ? BoxUv() : aUv) * uTiling;
#ifdef VERTEX_LIGHTING
  LightVertex(normalize(vNormal));
#endif
  gl_Position = uViewProjection * world;
}
