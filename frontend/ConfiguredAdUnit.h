#pragma once

#include <string>

namespace engine {
class Component;
}

// The id of the ad unit that the services settings give the class of `component` (by its
// registered type name), or an empty id when they give it none: its loads then fail as an
// unknown unit.
[[nodiscard]] std::string ConfiguredAdUnit(const engine::Component& component);
