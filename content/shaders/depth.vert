// Shadow casters seen from the light.
layout(location = 0) in vec3 aPosition;

uniform mat4 uModel;
uniform mat4 uLightMatrix;

void main() {
  gl_Position = uLightMatrix * uModel * vec4(aPosition, 1.0);
}
