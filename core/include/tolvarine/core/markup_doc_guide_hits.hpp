#pragma once
// Hit tests of the marks that carry handles or drawn diagrams: violin and
// hairpin guides, piano keyboards, violin harmonics and fingerboards.
//
// The rules take page units (the page drawn at zoom 1) and a tolerance unit
// `t`, one drawn unit in page units; a `t` that is not a positive finite
// number counts as 1.

#include <cstdint>
#include <optional>

#include "tolvarine/core/markup_doc_access.hpp"
#include "tolvarine/core/records.hpp"
#include "tolvarine/crdt/document.hpp"

namespace tolvarine::core {

// 0 start, 1 end, 2 opening, 3 lines, or kGuideMiss.
std::uint8_t hairpin_guide_hit(const HairpinGuideData& guide, float page_width, float page_height, Point query,
                               float t);
bool piano_keyboard_hit(const PianoKeyboardData& keyboard, float page_width, float page_height, Point query, float t);
bool fingerboard_hit(const ViolinFingerboardData& fingerboard, float page_width, float page_height, Point query,
                     float t);

// The first record of the page under the pointer (`x`, `y` as fractions of
// the displayed page) of a page drawn `page_width` by `page_height` at
// `zoom` drawn units per page unit, in the map's order; records are read in
// view space.
#define TOLVARINE_GUIDE_SCANS(X) \
  X(hit_violin_guides)           \
  X(hit_hairpin_guides)          \
  X(hit_piano_keyboards)         \
  X(hit_violin_harmonics)        \
  X(hit_violin_fingerboards)
#define TOLVARINE_X(name)                                                                                      \
  std::optional<MarkupKind> name(const crdt::Transaction& txn, float x, float y, std::uint16_t page_index,     \
                                 float page_width, float page_height, float zoom);
TOLVARINE_GUIDE_SCANS(TOLVARINE_X)
#undef TOLVARINE_X

}  // namespace tolvarine::core
