#pragma once
// Turns kept shapes into Dear ImGui draw-list geometry.

#include <imgui.h>

#include "tolvarine/client/toolkit/shapes.hpp"

namespace tolvarine::client::toolkit {

// ImGui's straight-alpha colour of a premultiplied one.
ImU32 im_color(Color c);

void tessellate(ImDrawList& list, const Shape& shape);
void tessellate_mesh(ImDrawList& list, const MeshShape& mesh);

}  // namespace tolvarine::client::toolkit
