#pragma once
// Metric-ruler overrides and moving piano and violin stamps by a drag, with
// the page carry across the vertically stacked pages.

#include <cstdint>
#include <optional>
#include <string_view>

#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/markup/doc/document.hpp"

namespace tolvarine::core {

// Pages are stacked with a stride of 1.05 page heights.
inline constexpr float kPageStride = 1.05f;
inline constexpr float kPageGap = 0.05f;

std::optional<BeamOverrides> read_beam_overrides(const crdt::Transaction& txn, std::string_view ruler_id);
std::optional<CustomRhythm> read_custom_rhythm(const crdt::Transaction& txn, std::string_view ruler_id);

// Carries y (view space) across page edges: down while beyond 1.05 and not
// on the last page, then up while above -0.05 and not on the first.
void carry_across_pages(float& y, std::uint16_t& page_index, std::uint16_t page_count);

// Moves the stamp by (dx, dy) of the displayed page in the document and the
// markup state; nothing when the record is missing or does not decode.
void move_piano_stamp_in_doc(crdt::WriteTransaction& txn, RecordMap<PianoStampData>& stamps, std::string_view id,
                             float dx, float dy, std::uint16_t page_count);
void move_violin_stamp_in_doc(crdt::WriteTransaction& txn, RecordMap<ViolinStampData>& stamps, std::string_view id,
                              float dx, float dy, std::uint16_t page_count);

// Moves the record or handle that `target` names by (dx, dy) of the displayed
// page, in the document and the markup state, carrying it across page edges
// where its kind moves between pages. A hairpin's opening handle follows
// `pointer` (normalised) instead, on a page of `page_points` (width and
// height in page points), and stays when there is no pointer. Nothing
// changes when the record is missing or does not decode.
void move_markup_in_doc(crdt::WriteTransaction& txn, SidecarState& state, const MarkupKind& target, float dx, float dy,
                        std::uint16_t page_count, std::optional<Point> pointer, Point page_points);

}  // namespace tolvarine::core
