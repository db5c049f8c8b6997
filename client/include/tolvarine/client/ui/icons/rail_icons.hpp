#pragma once
// The tools' rail entries and the chrome's small vector icons. Every icon is
// drawn into a square from fractions of its side in one tint colour; a few
// tools show a short glyph text instead.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/tools/tool.hpp"

namespace tolvarine::client::ui {

enum class IconKind : std::uint8_t {
  None,
  Pencil,
  Highlighter,
  Eraser,
  Text,
  Barre,
  Comment,
  Mover,
  Audio,
  ZelkStamp,
  Ligado,
  VoiceHighlighter,
  Fretboard,
  MetricRuler,
  MaskingTape,
  Hairpin,
  Staff,
  PassageAudition,
  BarFixer,
  MagicPen,
  Undo,
  Redo,
  Plus,
  Minus,
  Play,
  Pause,
  ChevronLeft,
  ChevronRight,
  ChevronDown,
  SinglePage,
  TwoPages,
  Arrange,  // the favourites bar's arrange mode: three bars
  Cross,
  Metronome,
  SkipToStart,  // the timeline's ends
  SkipToEnd,
  Close,  // the close cross: 1.4-point diagonals inset by 0.32 of the side
  Gear,
  List,
  Padlock,
  Share,
  People,  // two heads and shoulders: who is in the room
};

// A glyph text, or a painter when `glyph` is empty.
struct RailIcon {
  std::string_view glyph;
  IconKind painter = IconKind::None;
};

struct RailEntry {
  std::string_view label;
  std::string_view key;  // empty for the bar fixer and the violin and piano tools
  std::string_view description;
  RailIcon icon;
  std::uint8_t tool = 0;
};

// The entry of a tool; "Tool" with the glyph "?" for 0 and above 39.
RailEntry rail_entry(std::uint8_t tool);

// Magic Pen, Pencil, Highlighter, Eraser, Text, Comment, Audio, Mover.
std::span<const std::uint8_t> core_entry_tools();

// The stroke of an icon `width` points wide: 0.08 of it within 1.2 to 1.8.
float icon_stroke_width(float width);

// The shapes of an icon in `square`.
std::vector<toolkit::Shape> icon_shapes(IconKind kind, toolkit::Rect square, toolkit::Color tint);

// Paints the icon: a painter into the square, a glyph centred in it at
// `glyph_size` points.
void paint_rail_icon(toolkit::Context& context, const RailIcon& icon, toolkit::Rect square, toolkit::Color tint,
                     float glyph_size);

}  // namespace tolvarine::client::ui
