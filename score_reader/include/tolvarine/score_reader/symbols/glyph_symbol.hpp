#pragma once
// The notation symbols that recognised music glyphs become: their text
// form, the glyph names and codes of a few fonts, and the accidentals
// before a note.

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tolvarine/score_reader/reading/symbol_kinds.hpp"

namespace tolvarine::score_reader {

// The canonical text form: "Head(Black)", "Flag { up: true, count: 2 }".
std::string symbol_text(const GlyphSymbol& s);

// Glyph names of LilyPond's Feta/Emmentaler fonts.
GlyphSymbol feta_glyph_symbol(std::string_view name);
std::optional<std::uint32_t> feta_flag_count(std::string_view rest);

// The box (min x, min y, max x, max y) of a SMuFL glyph in staff spaces, for
// the glyphs of the outline table (page_drawing/glyph_outlines.hpp): the
// smallest and largest coordinates of the outline, curve control points
// included. Defined beside that table.
std::optional<std::array<float, 4>> smufl_glyph_data(std::uint32_t code_point);

// The accidental in front of note item `note` of a staff's read items
// (`Item` has `symbol`, `x`, `w`, `y` and the staff space `space`, in one
// frame): the right-most accidental within 0.3 spaces in height whose right
// edge lies left of the note by less than one space.
template <typename Item>
std::optional<GlyphSymbol> accidental_before_note(const std::vector<Item>& items, std::size_t note) {
  const Item& n = items[note];
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    if (it.symbol.kind != SymbolKind::Accidental) continue;
    const float right = it.x + it.w;
    if (!(std::abs(it.y - n.y) <= 0.3f * n.space) || !(right < n.x) || !(n.x - right < n.space)) continue;
    if (!best || right > items[*best].x + items[*best].w) best = i;
  }
  if (!best) return std::nullopt;
  return items[*best].symbol;
}

// A tie pair stands when the second note carries no accidental or the same
// accidental as the first.
template <typename Item>
std::optional<std::pair<std::size_t, std::size_t>> tie_pair_accidentals_agree(
    std::optional<std::pair<std::size_t, std::size_t>> pair, const std::vector<Item>& items) {
  if (!pair) return std::nullopt;
  const auto second = accidental_before_note(items, pair->second);
  if (!second) return pair;
  const auto first = accidental_before_note(items, pair->first);
  if (first && *first == *second) return pair;
  return std::nullopt;
}

// Reader test switches, read from the environment once per process:
// 1 with SCORE_READER_BLIND=1, else 2 with SCORE_READER_SHAPE_UNKNOWN=1, else 0
// (the prints' switch: fonts/glyph_prints.hpp).
int classifier_mode();
int classifier_mode_from(const char* blind, const char* shape_unknown);

}  // namespace tolvarine::score_reader
