// Depth only: the shadow map keeps nothing but depth.
layout(location = 0) out vec4 fragColor;

void main() {
  fragColor = vec4(1.0);
}
