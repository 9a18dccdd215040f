#pragma once

#include <memory>

#include <DetourCrowd.h>

#include "engine/core/Math.h"

namespace engine {

class NavMesh;

// What the crowd needs of one agent; units as on NavAgent.
struct NavCrowdAgentParams {
  float radius = 0.5f;        // metres, > 0
  float height = 2.0f;        // metres, > 0
  float acceleration = 8.0f;  // metres per second squared, >= 0
  float speed = 3.5f;         // metres per second, >= 0

  friend bool operator==(const NavCrowdAgentParams&, const NavCrowdAgentParams&) = default;
};

// DetourCrowd used for what it is best at: agents keep apart from each other and from walls,
// reach the velocity they are asked for no faster than their acceleration allows, and stay on the
// mesh surface. Each agent is driven by velocity; paths are followed by the caller (AgentPath),
// which keeps the stopping, braking and link rules in one place.
class NavCrowd {
 public:
  // `mesh` must outlive the crowd.
  NavCrowd(NavMesh& mesh, int maxAgents, float maxAgentRadius);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  [[nodiscard]] bool valid() const { return valid_; }
  [[nodiscard]] int capacity() const { return capacity_; }

  // A slot for an agent at the mesh point nearest `position`, or -1 when the crowd is full or the
  // point is off the mesh.
  int Add(const Vector3& position, const NavCrowdAgentParams& params);
  void Remove(int slot);
  void SetParams(int slot, const NavCrowdAgentParams& params);
  void RequestVelocity(int slot, const Vector3& velocity);
  // The velocity the agent has now (not the one asked for).
  void SetVelocity(int slot, const Vector3& velocity);
  // Moves the agent to a point already on the mesh, at rest.
  void Place(int slot, dtPolyRef polygon, const Vector3& position);
  // While held, the crowd leaves the agent where it is put (on a link) but others still avoid it.
  void Hold(int slot, const Vector3& position);

  void Advance(float dt);

  [[nodiscard]] Vector3 Position(int slot) const;
  [[nodiscard]] Vector3 Velocity(int slot) const;

 private:
  [[nodiscard]] dtCrowdAgent& Agent(int slot) const;

  std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd_;
  int capacity_ = 0;
  bool valid_ = false;
};

}  // namespace engine
