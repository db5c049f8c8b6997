#pragma once
// Pointers ImGui has no cursor for: the open hand over something that can be
// grabbed, the closed hand while it is held, and the arrow with a plus over
// something a click copies. A widget asks for one in a
// frame; the window shows it in place of ImGui's cursor, made from a small
// picture, and headless frames only keep the choice.

#include <cstddef>
#include <optional>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/toolkit/textures.hpp"

namespace tolvarine::client::toolkit {

enum class PointerShape : std::uint8_t { Grab, Grabbing, Copy };
inline constexpr std::size_t kPointerShapes = 3;

// For the current frame only; a later call in the frame wins.
void set_pointer_shape(Context& context, PointerShape shape);
// What the current frame asked for, if anything.
std::optional<PointerShape> frame_pointer_shape(Context& context);

struct PointerPicture {
  Image image;  // 16 by 16: black outline, white inside, the rest transparent
  int hot_x = 0, hot_y = 0;
};
PointerPicture pointer_picture(PointerShape shape);

}  // namespace tolvarine::client::toolkit
