#pragma once
// The painter's soft shadow: a rounded rectangle, moved and grown, whose
// edge fades out over the blur width, as one untextured mesh.

#include "tolvarine/client/toolkit/shapes.hpp"

namespace tolvarine::client::toolkit {

struct SoftShadow {
  Point offset;
  float blur = 0;
  float spread = 0;
  Color color;
  friend bool operator==(const SoftShadow&, const SoftShadow&) = default;
};

// The shadow of `rect` with corner radius `radius`: solid inside the
// rectangle shrunk by half the blur, transparent at the rectangle grown by
// half the blur. Empty for an empty rectangle or a transparent colour.
MeshShape soft_shadow_mesh(Rect rect, float radius, const SoftShadow& shadow);

}  // namespace tolvarine::client::toolkit
