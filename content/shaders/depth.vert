// Shadow casters seen from the light.
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aJoints;
layout(location = 4) in vec4 aWeights;

uniform mat4 uModel;
uniform mat4 uLightMatrix;
// A skinned mesh is placed by its joints (mesh space to world); uModel is then the identity.
uniform int uSkinned;
uniform mat4 uJoints[MAX_JOINTS];

mat4 SkinMatrix() {
  if (uSkinned == 0) {
    return mat4(1.0);
  }
  return aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)] +
         aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)];
}

void main() {
  gl_Position = uLightMatrix * uModel * SkinMatrix() * vec4(aPosition, 1.0);
}
