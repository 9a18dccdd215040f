#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "engine/content/FieldTraits.h"

namespace Varnhold::AIHelper {

// The body part a melee strike comes from; only the hands lead to a strike test.
enum class AttackPart : std::int32_t {
  None = 0,
  Head = 1,
  Chest = 2,
  LeftHand = 3,
  RightHand = 4,
  LeftFoot = 5,
  RighFoot = 6,
};

}  // namespace Varnhold::AIHelper

template <>
struct engine::EnumNames<Varnhold::AIHelper::AttackPart> {
  using AttackPart = Varnhold::AIHelper::AttackPart;
  static constexpr std::array<std::pair<AttackPart, const char*>, 7> kValues{{
      {AttackPart::None, "None"},
      {AttackPart::Head, "Head"},
      {AttackPart::Chest, "Chest"},
      {AttackPart::LeftHand, "LeftHand"},
      {AttackPart::RightHand, "RightHand"},
      {AttackPart::LeftFoot, "LeftFoot"},
      {AttackPart::RighFoot, "RighFoot"},
  }};
};
