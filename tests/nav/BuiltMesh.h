#pragma once

#include <memory>

#include "engine/nav/NavMeshBuildInput.h"

namespace engine {
class NavMesh;
}

namespace engine::testing {

// The mesh built from `input`; a failed build or a refused tile fails the test and gives none.
std::unique_ptr<NavMesh> BuildMesh(const NavMeshBuildInput& input);

}  // namespace engine::testing
