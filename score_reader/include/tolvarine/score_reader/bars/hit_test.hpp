#pragma once
// What a page point touches for the bar fixer's correction tools: the staff,
// the measure and the numbered bar it is in, and the note head or accidental
// under it. Page coordinates are the reading's; a staff's space is a quarter
// of its height, and horizontal differences are multiplied by `x_scale`
// before they are compared with vertical ones.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "tolvarine/score_reader/bars/bar_table.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// A drawn accidental of the page.
struct SymbolBox {
  std::size_t staff = 0;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // its box
  float anchor_x = 0, anchor_y = 0;      // its reference point
  std::uint8_t kind = 0;                 // handed back unchanged
  friend bool operator==(const SymbolBox&, const SymbolBox&) = default;
};

struct HitContext {
  const PageNotation& page;
  std::span<const SymbolBox> symbols;        // may be empty
  std::span<const PagePoint> marked_points;  // reported when a head lies near one
  float x_scale = 1;
};

// Which head a point hit.
enum class HeadHit : std::uint8_t {
  Read,   // a head of the measure's music; `head_index` says which
  Other,  // a grace head or a head left out of the music
  None,   // no head: an empty place in the bar
};

struct NoteHit {
  HeadHit head = HeadHit::None;
  std::size_t head_index = 0;  // into the music's `heads`, for Read
  Rect box;                    // the accidental's box, or the head's
  bool has_head = false;
  float x = 0, y = 0;  // the head's position
  bool near_mark = false;
  std::uint8_t accidental = 255;  // the accidental's kind, 255 for a head
  std::size_t page = 0, measure = 0, staff = 0, bar = 0;
  friend bool operator==(const NoteHit&, const NoteHit&) = default;
};

// The hit at (x, y) of page `page`; nothing when the point lies in no
// numbered bar. Never fails.
std::optional<NoteHit> hit_test_note(const BarTable& table, const HitContext& context, std::size_t page, float x,
                                     float y);

}  // namespace tolvarine::score_reader
