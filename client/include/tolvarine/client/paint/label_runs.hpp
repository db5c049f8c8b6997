#pragma once
// The text runs of a label whose flat and sharp signs are drawn as music
// glyphs: the characters between the signs are painted run by run on the
// label's line.

#include <string>

#include "tolvarine/client/toolkit/context.hpp"

struct ImDrawList;

namespace tolvarine::client::paint {

// One label: its painter, its size in the proportional family (screen
// points), its colour and the line its runs are placed on.
struct LabelLine {
  toolkit::Context& context;
  ImDrawList* layer = nullptr;
  float size = 0;
  toolkit::Color color;
  float y = 0;
};

// Paints the pending run with its top 0.78 of its first row's height above the
// line (0.8 of the size for a layout without rows), empties it and moves the
// cursor past it; an empty run paints nothing and leaves the cursor.
void text_run(const LabelLine& label, std::string& run, float& x);

}  // namespace tolvarine::client::paint
