#pragma once
// Hit tests of the marks that carry handles or drawn diagrams: piano, violin
// and hairpin guides, piano keyboards, violin harmonics and fingerboards,
// staff bars and chord stamps.
//
// The rules take page units (the page drawn at zoom 1) and a tolerance unit
// `t`, one drawn unit in page units; a `t` that is not a positive finite
// number counts as 1.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/markup/geometry/piano_guide.hpp"
#include "tolvarine/core/markup/geometry/staff_bar.hpp"
#include "tolvarine/core/records/music.hpp"
#include "tolvarine/core/records/piano.hpp"
#include "tolvarine/core/records/values.hpp"
#include "tolvarine/core/records/violin.hpp"
#include "tolvarine/crdt/document.hpp"

namespace tolvarine::core {

// 0 start, 1 end, 2 opening, 3 lines, or kGuideMiss.
std::uint8_t hairpin_guide_hit(const HairpinGuideData& guide, float page_width, float page_height, Point query,
                               float t);
bool keyboard_diagram_hit(const PianoKeyboardData& keyboard, float page_width, float page_height, Point query, float t);
bool fingerboard_diagram_hit(const ViolinFingerboardData& fingerboard, float page_width, float page_height, Point query,
                             float t);
// Within the box of the laid-out chord, made symmetric about the anchor; no tolerance.
bool chord_stamp_hit(const ChordStampData& stamp, Point anchor, Point query);

// The first record of the page under the pointer (`x`, `y` as fractions of
// the displayed page) of a page drawn `page_width` by `page_height` at
// `zoom` drawn units per page unit, in the map's order; records are read in
// view space. The staff bar scans take a zoom of at least 0.01.
#define TOLVARINE_GUIDE_SCANS(X) \
  X(hit_piano_guides)            \
  X(hit_violin_guides)           \
  X(hit_hairpin_guides)          \
  X(hit_piano_keyboards)         \
  X(hit_violin_harmonics)        \
  X(hit_violin_fingerboards)     \
  X(hit_staff_bars)              \
  X(hit_chord_stamps)
#define TOLVARINE_X(name)                                                                                  \
  std::optional<MarkupKind> name(const crdt::Transaction& txn, float x, float y, std::uint16_t page_index, \
                                 float page_width, float page_height, float zoom);
TOLVARINE_GUIDE_SCANS(TOLVARINE_X)
#undef TOLVARINE_X

// What the page canvas's markup hit test holds while it asks the scans.
struct HitTestContext {
  const crdt::Transaction& txn;
};

std::optional<MarkupKind> hit_violin_harmonics(const HitTestContext& ctx, float x, float y, std::uint16_t page_index,
                                               float page_width, float page_height, float zoom);
std::optional<MarkupKind> hit_chord_stamps(const HitTestContext& ctx, float x, float y, std::uint16_t page_index,
                                           float page_width, float page_height, float zoom);

struct PianoGuideAt {
  PianoGuideData guide;  // in view space
  PianoGuideHit hit;
};
std::optional<PianoGuideAt> find_piano_guide_at(const crdt::Transaction& txn, float x, float y,
                                                std::uint16_t page_index, float page_width, float page_height,
                                                float zoom);

struct StaffBarAt {
  std::string id;
  StaffHit hit;
};
// The selected bar is tried first, its handles live; then the others in map
// order. Tolerance 4 drawn units.
std::optional<StaffBarAt> find_staff_bars_at(const crdt::Transaction& txn, float x, float y, std::uint16_t page_index,
                                             float page_width, float page_height, float zoom,
                                             std::optional<std::string_view> selected);

}  // namespace tolvarine::core
