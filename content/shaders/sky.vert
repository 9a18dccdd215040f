// The sky behind everything: one triangle over the screen at the far plane. Each corner carries
// the world direction it looks along; on the far plane that is affine across the screen, so
// plain interpolation gives every pixel its own direction exactly.
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;

out vec3 vDirection;

void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
  vDirection = far.xyz / far.w - uCameraPosition;
  gl_Position = vec4(corner, 1.0, 1.0);
}
