#pragma once
// The notation symbols a notation stamp can carry: what is drawn for each,
// in which font, at what share of the stamp's size, under which name and in
// which palette group.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "tolvarine/core/records/enums.hpp"

namespace tolvarine::core {

// Text: the proportional family (its fallbacks cover the Musical Symbols
// block); Music: the SMuFL family "smufl"; Italic: the proportional family
// in italics.
enum class NotationFont : std::uint8_t { Text = 0, Music = 1, Italic = 2 };

struct NotationSymbolInfo {
  NotationSymbol symbol;
  std::string_view glyph;       // what is drawn
  std::string_view label;       // what the user reads
  std::string_view short_text;  // a plain ASCII stand-in
  float scale;                  // of the stamp's size
  std::uint8_t group;           // palette group, see notation_group_name
  NotationFont font;
};

inline constexpr std::size_t kNotationSymbolCount = 99;

// How a symbol is shown where it is picked (the palette's cells, the
// toolbars, the pointer's preview): a sign as the music font's own glyph,
// in the Basic Multilingual Plane; a word symbol as its words in italics.
struct NotationFace {
  std::string_view text;
  NotationFont font;
};

// Every symbol, in variant order.
std::span<const NotationSymbolInfo, kNotationSymbolCount> notation_symbols();
// The row of a symbol; a value out of range gives the first row.
const NotationSymbolInfo& notation_symbol_info(NotationSymbol symbol);
// The symbol's face; a value out of range gives the first row's.
NotationFace notation_symbol_face(NotationSymbol symbol);
// "Accidentals" ... "Octave" for groups 0 to 12; empty for any other.
std::string_view notation_group_name(std::uint8_t group);
// The tool settings title: "𝄐 Notation • " and the label.
std::string notation_settings_title(NotationSymbol symbol);

}  // namespace tolvarine::core
