#pragma once
// Turns kept shapes into Dear ImGui draw-list geometry.

#include <imgui.h>

#include "tolvarine/client/toolkit/shapes.hpp"

namespace tolvarine::client::toolkit {

class Context;

// ImGui's straight-alpha colour of a premultiplied one.
ImU32 im_color(Color c);

// Text shapes of a family get its font from `fonts`, when given.
void tessellate(ImDrawList& list, const Shape& shape, const Context* fonts = nullptr);
// Vertex colours are premultiplied; `premultiplied_out` writes them to the
// list as they are (for blends that expect premultiplied colour).
void tessellate_mesh(ImDrawList& list, const MeshShape& mesh, bool premultiplied_out = false);
// The renderer's draw callback that makes the following triangles multiply
// the colours under them (until ImDrawCallback_ResetRenderState).
void begin_multiply_blend(const ImDrawList* list, const ImDrawCmd* command);

}  // namespace tolvarine::client::toolkit
