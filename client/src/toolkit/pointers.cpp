/*
 * Draws the toolkit's own mouse pointers from character grids and remembers which shape was asked
 * for in the current frame. The choice lives in the context's memory, stamped with ImGui's frame
 * count, so it lapses by itself when the next frame starts and nobody has to clear it. Turning a
 * shape into a picture is separate and needs no context.
 */
#include "tolvarine/client/toolkit/pointers.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <array>
#include <string_view>

namespace tolvarine::client::toolkit {
namespace {

using Rows = std::array<std::string_view, 16>;

// '#' outline, '.' inside, ' ' transparent.
constexpr Rows kOpenHand = {
    "       ##       ",  //
    "   ## #..###    ",  //
    "  #..##..#..#   ",  //
    "  #..##..#..# # ",  //
    "   #..#..#..##.#",  //
    "   #..#..#..#..#",  //
    " ## #.......#..#",  //
    "#..##..........#",  //
    "#...#.........# ",  //
    " #............# ",  //
    "  #...........# ",  //
    "  #..........#  ",  //
    "   #.........#  ",  //
    "    #.......#   ",  //
    "     #......#   ",  //
    "     #......#   ",  //
};
constexpr Rows kClosedHand = {
    "                ",  //
    "                ",  //
    "                ",  //
    "                ",  //
    "    ## ## ##    ",  //
    "   #..#..#..##  ",  //
    "   #........#.# ",  //
    "    #.........# ",  //
    "   ##.........# ",  //
    "  #...........# ",  //
    "  #...........# ",  //
    "   #.........#  ",  //
    "    #........#  ",  //
    "     #......#   ",  //
    "     #......#   ",  //
    "                ",  //
};

// The arrow, its tip at the top left, with a plus at its lower right.
constexpr Rows kCopyArrow = {
    "#               ",  //
    "##              ",  //
    "#.#             ",  //
    "#..#            ",  //
    "#...#           ",  //
    "#....#          ",  //
    "#.....#         ",  //
    "#......#        ",  //
    "#....###  ####  ",  //
    "#.#..#    #..#  ",  //
    "## #..# ###..###",  //
    "#  #..# #......#",  //
    "    #..##......#",  //
    "    ### ###..###",  //
    "          #..#  ",  //
    "          ####  ",  //
};

// Turns a grid into 16 by 16 RGBA pixels, four bytes each, row by row. The buffer starts as zeros,
// so a space stays fully transparent.
Image picture_of(const Rows& rows) {
  Image image;
  image.width = image.height = 16;
  image.rgba.assign(16 * 16 * 4, 0);
  for (std::size_t y = 0; y < rows.size(); ++y)
    for (std::size_t x = 0; x < 16 && x < rows[y].size(); ++x) {
      const char c = rows[y][x];
      if (c == ' ') continue;
      // Row 1, column 3 starts at byte (16 + 3) * 4 = 76.
      std::uint8_t* p = &image.rgba[(y * 16 + x) * 4];
      // The outline is black and the inside white, both opaque, so the pointer shows on dark and
      // light backgrounds.
      const std::uint8_t v = c == '#' ? 0 : 255;
      p[0] = p[1] = p[2] = v;
      p[3] = 255;
    }
  return image;
}

// ImGui's frame count is never negative, so the initial -1 matches no frame and reads as no
// choice.
struct FrameChoice {
  int frame = -1;
  PointerShape shape = PointerShape::Grab;
};

FrameChoice& choice(Context& context) {
  static const unsigned id = ImHashStr("toolkit_pointer_shape");
  return context.memory().data<FrameChoice>(id);
}

}  // namespace

// The last call in a frame wins, as each one overwrites the stamp and the shape.
void set_pointer_shape(Context& context, PointerShape shape) {
  context.make_current();
  choice(context) = {ImGui::GetFrameCount(), shape};
}

// Has to be asked before the next ImGui frame begins: a shape set in frame 7 is gone once the
// count reads 8.
std::optional<PointerShape> frame_pointer_shape(Context& context) {
  context.make_current();
  const FrameChoice& c = choice(context);
  if (c.frame != ImGui::GetFrameCount()) return std::nullopt;
  return c.shape;
}

// The two numbers after each image are a place in it: the middle of the grid for the hands, the
// tip for the arrow.
PointerPicture pointer_picture(PointerShape shape) {
  switch (shape) {
    case PointerShape::Grab: return {picture_of(kOpenHand), 8, 8};
    case PointerShape::Grabbing: return {picture_of(kClosedHand), 8, 8};
    case PointerShape::Copy: return {picture_of(kCopyArrow), 0, 0};
  }
  return {picture_of(kOpenHand), 8, 8};
}

}  // namespace tolvarine::client::toolkit
