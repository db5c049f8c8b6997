#pragma once
// The measured ink boxes of stamp texts and the boxes built on them: the
// text-like stamps (right-hand and left-hand fingering, string numbers,
// accidentals, notation symbols) and the violin stamps. Extents are
// half-widths and half-heights in units of the stamp's size.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <variant>

#include "tolvarine/core/records/enums.hpp"
#include "tolvarine/core/records/values.hpp"

namespace tolvarine::core {

using HalfExtent = std::pair<float, float>;

// A row of the measured box table: a kind prefix followed by the stamp's
// text, and the half-width and half-height of its ink.
struct StampInkBox {
  std::string_view key;
  float half_width, half_height;
};

// Every row of the table, in order: right-hand, left-hand, string number,
// accidental, piano, violin, notation (one per symbol, in variant order).
std::span<const StampInkBox> stamp_ink_boxes();

// The measured box of `prefix` followed by `text` ("piano:" and "(R3)",
// "violin:" and "sul G", ...), compared byte for byte; none without a row.
std::optional<HalfExtent> stamp_ink_box(std::string_view prefix, std::string_view text);

// A text-like stamp for sizing; the alternative's index is the stamp kind
// (0 right-hand, 1 left-hand, 2 string number, 3 accidental, 4 notation).
using StampGlyphKey = std::variant<RightHandFinger, LeftHandFinger, StringNumber, AccidentalKind, NotationSymbol>;

// The measured box of the stamp's text. A string number other than X gives
// (0.74, 0.74), as does a value without a name; a text without a measured
// box gives (0.5, 0.5).
HalfExtent stamp_half_extent(const StampGlyphKey& key);
// Edges included; pointer, size and centre in one unit.
bool stamp_hit(const StampGlyphKey& key, Point pointer, float size, Point centre);

// The text drawn for a violin symbol; empty for the drawn-only bow marks
// and the snap pizzicato.
std::string_view violin_symbol_label(ViolinSymbol symbol);
// The symbol's name in plain ASCII, for a drawing whose fonts cannot show
// the label ("1/2 Pos." for "\u00BD Pos.", "I" for "I\u00AA", "n" and "V"
// for the bows); empty for a value without a name.
std::string_view violin_symbol_plain_label(ViolinSymbol symbol);
// The label's measured box (estimated when it has none), widened to the
// symbol's drawn shapes.
HalfExtent violin_symbol_half_extent(ViolinSymbol symbol);
bool violin_symbol_hit(ViolinSymbol symbol, Point point, float size, Point stamp);

}  // namespace tolvarine::core
