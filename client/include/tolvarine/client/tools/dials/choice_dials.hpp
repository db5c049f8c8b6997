#pragma once
// The choice dials a held piano or violin stamp tool shows round its press
// point. Each call paints one dial for one frame: the caller passes the centre
// (the press point) and the pointer's offset from it; nothing is kept. The
// pick itself is `core::radial_sector_at` (ring dials) and
// `core::position_dial_pick` (the violin position dial).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/records/enums.hpp"

struct ImDrawList;

namespace tolvarine::client::tools {

// Where a dial is painted: the frame's context and its draw list (none: the
// context's current window).
struct DialPainter {
  toolkit::Context& context;
  ImDrawList* layer = nullptr;
};

// The current theme's colours the dials use (Sonata Gold when none is kept).
struct DialColours {
  toolkit::Color surface, deep, border, accent, hover, body;
};
DialColours dial_colours(DialPainter painter);

struct ChoiceDialItem {
  std::string label;
  std::optional<toolkit::Color> color;  // opaque; none paints the body text colour
  std::string centre;                   // shown in the middle while picked
};

// The items of each ring dial in ring order, clockwise from the top. The
// fingering dial's item i is finger i mod 5 (0 = finger 1) of hand i div 5
// (none, right, left); its centre text is wrapped in parentheses when editorial.
std::vector<ChoiceDialItem> fingering_dial_items(bool editorial);
std::vector<ChoiceDialItem> pedal_dial_items();
std::vector<ChoiceDialItem> touch_dial_items();
std::vector<ChoiceDialItem> hand_shape_dial_items();
std::vector<ChoiceDialItem> piano_guide_dial_items(core::PianoGuideKind kind);

// A ring dial of any items: disc, ring of labels at 64 px, the picked one
// highlighted and its centre text in the middle.
void paint_ring_dial(DialPainter painter, base::Point centre, base::Point offset,
                     const std::vector<ChoiceDialItem>& items);

void paint_fingering_dial(DialPainter painter, base::Point centre, base::Point offset, bool editorial);
void paint_pedal_dial(DialPainter painter, base::Point centre, base::Point offset);
void paint_touch_dial(DialPainter painter, base::Point centre, base::Point offset);
void paint_hand_shape_dial(DialPainter painter, base::Point centre, base::Point offset);
void paint_piano_guide_dial(DialPainter painter, base::Point centre, base::Point offset, core::PianoGuideKind kind);
void paint_position_dial(DialPainter painter, base::Point centre, base::Point offset);
// The barre's fret dial: I to XV clockwise from the top on a disc of radius
// 92, the fret `core::barre_fret_at` points at highlighted.
void paint_barre_fret_dial(DialPainter painter, base::Point centre, base::Point offset);
// The style dial of a piano guide waiting round its end: its items placed
// and picked as `core::piano_guide_dial_sector` counts them (sector 0 left,
// then down, right, up).
void paint_piano_guide_style_dial(DialPainter painter, base::Point centre, base::Point offset,
                                  core::PianoGuideKind kind);

// The harmonic voicing dial: eight degrees on the inner ring (radius 50),
// seven figures on the outer one (radius 100), the chosen ones highlighted
// and the analysis text in the middle. `voice` is the voicing tool's part
// (its first setting byte).
void paint_roman_numeral_dial(DialPainter painter, base::Point centre, std::optional<std::uint8_t> degree,
                              std::optional<std::uint8_t> figure, std::uint8_t voice);

// Text whose layout box is centred on `pos`, laid out without wrapping in the
// proportional font; an empty layout paints nothing.
void paint_centred_text(DialPainter painter, base::Point pos, std::string_view text, float size, toolkit::Color color);

}  // namespace tolvarine::client::tools
