in vec4 vColor;

layout(location = 0) out vec4 fragColor;

void main() {
  fragColor = vec4(pow(max(vColor.rgb, vec3(0.0)), vec3(2.2)), vColor.a);
}
