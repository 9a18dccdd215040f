#pragma once

#include <epoxy/gl.h>

namespace engine {

class GpuResources;
class ShaderProgram;
struct UiDrawList;

// Draws the UI's draw list over the finished picture: pixel coordinates, commands in order,
// alpha blending, no depth test. A list laid out for another screen size is scaled to fit.
class UiBatch {
 public:
  UiBatch();
  ~UiBatch();
  UiBatch(const UiBatch&) = delete;
  UiBatch& operator=(const UiBatch&) = delete;

  // Returns the number of draw calls made.
  int Draw(const UiDrawList& list, ShaderProgram& shader, GpuResources& resources, int screenWidth,
           int screenHeight);

 private:
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
};

}  // namespace engine
