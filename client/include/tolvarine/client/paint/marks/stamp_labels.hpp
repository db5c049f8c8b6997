#pragma once
// What stamps show, on the board and in the exported PDF alike: the letters
// and signs of fingering and accidental stamps, the shapes and word sizes of
// violin stamps and the text sizes of piano stamps.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "tolvarine/core/records/enums.hpp"

namespace tolvarine::client::paint {

std::string_view right_hand_label(core::RightHandFinger f);
std::string_view left_hand_label(core::LeftHandFinger f);
std::string_view accidental_label(core::AccidentalKind a);

// A violin symbol's drawing in units of the stamp's size round its point, y
// downwards, drawn in this order: the filled bar (left, top, right, bottom),
// the circles (centre x, y, radius), the lines (x0, y0, x1, y1). Lines and
// circles are stroked 0.08 of the size wide.
struct ViolinShapes {
  std::optional<std::array<float, 4>> bar;
  std::vector<std::array<float, 3>> circles;
  std::vector<std::array<float, 4>> lines;
};
ViolinShapes violin_symbol_shapes(core::ViolinSymbol symbol);
// A violin symbol's word as a share of the stamp's size.
float violin_word_factor(core::ViolinSymbol symbol);
// A piano stamp's text as a share of the stamp's size.
float piano_stamp_font_factor(core::PianoStampSymbol symbol);

}  // namespace tolvarine::client::paint
