#pragma once
// Small rules the tools follow when they create records or remember a
// choice: where a dropped chord symbol lands over a staff, the keys and
// fingers of a new keyboard diagram and where it may sit, which clicks of a
// metric ruler sound for one hand, and the recently used notation symbols.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/markup/click_pattern.hpp"
#include "tolvarine/core/records/enums.hpp"
#include "tolvarine/core/records/music.hpp"
#include "tolvarine/core/records/piano.hpp"
#include "tolvarine/core/records/values.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/core/settings/values.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::core {

// ---------------------------------------------------------------------------
// Chord symbols over staves

// One staff's bounds (left, top, right, bottom) in the reading's page units.
using StaffBox = score_reader::Rect;

// The boxes of the page's staves in the reading's order; none for a page
// the reading does not have.
std::vector<StaffBox> page_staff_boxes(const score_reader::Carried& reading, std::size_t page_index);

// The drop point (in the boxes' units) moved onto the first staff whose
// extent holds it, from 2.5 chord sizes above the top down to the bottom:
// y becomes 0.9 sizes above that staff's top. Elsewhere it stays.
Point place_above_staff_boxes(Point point, std::span<const StaffBox> boxes, float size);

// ---------------------------------------------------------------------------
// Keyboard diagrams

// The keys and fingers of a pattern, for the left hand when the lowest bit
// of `hand` is set (KeyboardHand::Left), the right hand otherwise.
std::vector<KeyDot> keyboard_scale_fingering(KeyboardPreset pattern, std::uint32_t hand);

// The position (page fractions) nearest the wanted one at which the whole
// diagram of the given octaves and scale stays on a page of the given pixel
// size. The scale is taken as clamp_unit_scale gives it; a coordinate that is
// not finite counts as 0.
Point clamp_keyboard_diagram_position(Point wanted, std::uint8_t octaves, float scale, float page_width,
                                      float page_height);

// ---------------------------------------------------------------------------
// Metric ruler clicks

// The clicks of a hand view of a ruler's pattern. View 0 (both hands) keeps
// everything; view 1 drops the bottom rail's clicks and sounds those of both
// rails as the top rail's; view 2 drops the top rail's and sounds both as the
// bottom rail's. Beats, order, cycle length and beats stay.
ClickPattern filter_clicks_by_hand(const ClickPattern& clicks, std::uint8_t hand_view);

// ---------------------------------------------------------------------------
// Recently used notation symbols

inline constexpr std::size_t kNotationRecentLimit = 8;

// The symbol whose name the piece is, but for ASCII case.
std::optional<NotationSymbol> notation_symbol_by_key(std::string_view piece);

// The symbols named by the pieces between "," (trimmed of white space when
// `trim`), pieces that name nothing and repeats skipped, at most `limit`.
std::vector<NotationSymbol> notation_symbols_of_list(std::string_view text, std::size_t limit, bool trim);

// The symbols of a stored list: pieces between "," matched to the symbol
// names exactly but for ASCII case (no trimming), pieces that match nothing
// and repeats skipped, at most 8.
std::vector<NotationSymbol> notation_palette_keys(std::string_view text);

// Moves (or adds) the symbol to the front; at most 8 stay.
void push_recent_notation_symbol(std::vector<NotationSymbol>& recent, NotationSymbol symbol);

// "Fermata,Staccato": the names joined with "," and no spaces.
std::string join_notation_symbol_names(std::span<const NotationSymbol> symbols);

// Puts the symbol first in notation_recent and saves the settings file.
Result<void> remember_notation_symbol(LoadedSettings& settings, NotationSymbol symbol);

}  // namespace tolvarine::core
